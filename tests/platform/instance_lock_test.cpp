/*
 * Checks how the program picks a private runtime folder and takes the lock file that marks a
 * single running copy. The folder tests steer the choice through XDG_RUNTIME_DIR and TMPDIR, then
 * look at the path returned and at the owner and mode on disk. The lock tests take the lock twice
 * in one process, from a forked child, and with a spawned program still running, to pin down who
 * holds it and when it is freed. Tests that need files of another owner are skipped unless run as
 * root.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/descriptor.h"
#include "platform/hand_over.h"
#include "platform/runtime_folder.h"
#include "tests/test_support.h"

extern char** environ;

namespace {

using platform::InstanceLock;
using State = InstanceLock::State;

TEST(RuntimeFolder, PrefersTheSessionFolderAndFallsBackToAPrivateTempFolder) {
    test_support::TempFolder session;
    test_support::TempFolder temp;
    // Set for the whole test, so the fallback is made inside this test's own folder and not in the
    // system's.
    test_support::ScopedEnvironment tmpdir("TMPDIR", temp.path().string());
    // The name ends in the effective user id, for example corvalent-1000, so users who share one
    // temp folder get different names.
    const std::filesystem::path fallback = temp / ("corvalent-" + std::to_string(::geteuid()));
    {
        test_support::ScopedEnvironment runtime("XDG_RUNTIME_DIR", session.path().string());
        EXPECT_EQ(platform::RuntimeFolder(), session / "corvalent");
        struct stat info;
        // lstat looks at the entry itself; with stat, a link to a private folder would pass as
        // well.
        ASSERT_EQ(::lstat((session / "corvalent").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    struct Case {
        const char* what;
        std::optional<std::string> runtime;
    };
    // A runtime folder that does not exist is not created: only the corvalent level below an
    // existing one is. No value at all removes the variable, which is a different case from an
    // empty one.
    for (const Case& c :
         {Case{"unset", std::nullopt}, Case{"empty", ""}, Case{"relative", "relative/run"},
          Case{"missing", (session / "missing").string()}}) {
        test_support::ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(platform::RuntimeFolder(), fallback) << c.what;
    }
    struct stat info;
    ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(RuntimeFolder, NeverUsesALinkOrAFile) {
    test_support::TempFolder session;
    test_support::TempFolder elsewhere;
    test_support::TempFolder temp;
    test_support::ScopedEnvironment runtime("XDG_RUNTIME_DIR", session.path().string());
    test_support::ScopedEnvironment tmpdir("TMPDIR", temp.path().string());
    const std::string user = std::to_string(::geteuid());
    std::filesystem::create_directory_symlink(elsewhere.path(), session / "corvalent");
    std::filesystem::create_directory_symlink(elsewhere.path(), temp / ("corvalent-" + user));
    // Both places are links now, so no candidate is left and the answer is an empty path, which
    // callers must be ready for.
    EXPECT_EQ(platform::RuntimeFolder(), std::filesystem::path());

    std::filesystem::remove(temp / ("corvalent-" + user));
    // The link in the session folder is still there, so this tests a plain file in the fallback
    // place alone.
    test_support::WriteFile(temp / ("corvalent-" + user), "");
    EXPECT_EQ(platform::RuntimeFolder(), std::filesystem::path());
}

// A folder of ours that others may enter could hold a lock or socket planted by them: it is made
// private before it is used, in either place.
TEST(RuntimeFolder, AFolderOfOursThatLetsOthersInIsMadePrivate) {
    test_support::TempFolder session;
    test_support::TempFolder temp;
    test_support::ScopedEnvironment tmpdir("TMPDIR", temp.path().string());
    const std::filesystem::path fallback = temp / ("corvalent-" + std::to_string(::geteuid()));
    struct Case {
        std::optional<std::string> runtime;
        std::filesystem::path folder;
    };
    for (const Case& c :
         {Case{session.path().string(), session / "corvalent"}, Case{std::nullopt, fallback}}) {
        test_support::ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtime);
        std::filesystem::create_directory(c.folder);
        // 0701 lets others only pass through, 0770 admits just the group, and 01777 adds the
        // sticky bit. Each must be narrowed, however little it allows.
        for (mode_t mode : {0777, 0755, 0701, 0770, 01777}) {
            // chmod sets the bits exactly, while a mode given at creation would be reduced by the
            // umask.
            ASSERT_EQ(::chmod(c.folder.c_str(), mode), 0);
            EXPECT_EQ(platform::RuntimeFolder(), c.folder) << c.folder << " " << mode;
            struct stat info;
            ASSERT_EQ(::lstat(c.folder.c_str(), &info), 0);
            // The wider mask 07777 includes the sticky bit, so 01777 has to end as 0700 and not as
            // 01700.
            EXPECT_EQ(info.st_mode & 07777, 0700u) << c.folder << " " << mode;
        }
    }
}

// Another user's lock file or folder is never used, whether or not the lock is held. Only root
// can give a file to another user.
TEST(RuntimeFolder, ALockOrFolderOfAnotherOwnerIsNeverUsed) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a file of another owner needs root";
    constexpr uid_t kOther = 65534;
    test_support::TempFolder folder;
    const auto file = folder / platform::kInstanceLockFileName;
    test_support::WriteFile(file, "");
    ASSERT_EQ(::chown(file.c_str(), kOther, kOther), 0);
    // With read and write open to everyone, the owner is the only ground left for a refusal.
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    for (const bool heldByTheOwner : {false, true}) {
        // Opened anew in each round, so the descriptor and any lock on it are gone before the next
        // round starts.
        platform::Descriptor theirs(::open(file.c_str(), O_RDWR | O_CLOEXEC));
        ASSERT_TRUE(theirs.valid());
        if (heldByTheOwner) {
            ASSERT_EQ(::flock(theirs.get(), LOCK_EX | LOCK_NB), 0);
        }
        InstanceLock lock = InstanceLock::TryAcquire(file);
        // Even with the lock held the state is Unavailable and not HeldElsewhere: the foreign
        // owner outweighs the lock, so such a file cannot pass for another running copy.
        EXPECT_EQ(lock.state(), State::Unavailable) << heldByTheOwner;
        EXPECT_NE(lock.error().find("owned by another user"), std::string::npos) << lock.error();
    }

    test_support::TempFolder session;
    test_support::TempFolder temp;
    test_support::ScopedEnvironment runtime("XDG_RUNTIME_DIR", session.path().string());
    test_support::ScopedEnvironment tmpdir("TMPDIR", temp.path().string());
    for (const auto& theirs :
         {session / "corvalent", temp / ("corvalent-" + std::to_string(::geteuid()))}) {
        std::filesystem::create_directory(theirs);
        ASSERT_EQ(::chmod(theirs.c_str(), 0777), 0);
        ASSERT_EQ(::chown(theirs.c_str(), kOther, kOther), 0);
    }
    EXPECT_EQ(platform::RuntimeFolder(), std::filesystem::path());
    struct stat info;
    ASSERT_EQ(::lstat((session / "corvalent").c_str(), &info), 0);
    // Root could have changed the mode, so an unchanged 0777 shows that the owner is checked
    // before permissions are narrowed.
    EXPECT_EQ(info.st_mode & 0777, 0777u) << "another user's folder is left as it is";
}

// A lock or socket that another user planted in our folder while it let others in is removed
// when the folder is taken into use, so this copy can hold the lock and serve hand-overs again.
TEST(RuntimeFolder, ALockOrSocketOfAnotherOwnerInOurFolderIsRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a file of another owner needs root";
    constexpr uid_t kOther = 65534;
    test_support::TempFolder session;
    test_support::ScopedEnvironment runtime("XDG_RUNTIME_DIR", session.path().string());
    const std::filesystem::path folder = session / "corvalent";
    std::filesystem::create_directory(folder);
    // The folder itself belongs to the current user; only its mode let others in. That is what
    // separates this case from a folder of another owner, which is refused outright.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    for (const char* name : {platform::kInstanceLockFileName, platform::kHandOverSocketFileName}) {
        test_support::WriteFile(folder / name, "");
        ASSERT_EQ(::chown((folder / name).c_str(), kOther, kOther), 0);
    }
    test_support::WriteFile(folder / "kept", "");
    ASSERT_EQ(platform::RuntimeFolder(), folder);
    EXPECT_FALSE(std::filesystem::exists(folder / platform::kInstanceLockFileName));
    EXPECT_FALSE(std::filesystem::exists(folder / platform::kHandOverSocketFileName));
    EXPECT_TRUE(std::filesystem::exists(folder / "kept"))
        << "only the two entries are ours to judge";
    // The lock can be taken because a new file of our own replaces the removed one; the foreign
    // file would have given Unavailable.
    EXPECT_TRUE(InstanceLock::TryAcquire(folder / platform::kInstanceLockFileName).acquired());
}

TEST(InstanceLock, OneHolderAtATime) {
    test_support::TempFolder folder;
    const auto file = folder / platform::kInstanceLockFileName;
    {
        InstanceLock first = InstanceLock::TryAcquire(file);
        ASSERT_TRUE(first.acquired()) << first.error();
        struct stat info;
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // The second attempt comes from the same process and is still refused, so the lock belongs
        // to the opened file and not to the process.
        InstanceLock second = InstanceLock::TryAcquire(file);
        EXPECT_EQ(second.state(), State::HeldElsewhere);
        // A lock held by another copy is an ordinary outcome and carries no error text, unlike
        // Unavailable.
        EXPECT_TRUE(second.error().empty());
    }
    // The end of the block destroyed the first holder, and that alone gives the lock up.
    EXPECT_TRUE(InstanceLock::TryAcquire(file).acquired());
}

TEST(InstanceLock, RefusesWhatIsNoRegularFile) {
    test_support::TempFolder folder;
    test_support::WriteFile(folder / "target", "keep");
    std::filesystem::create_symlink(folder / "target", folder / "link");
    // Opening a FIFO for reading or writing alone waits for the other end by default, so an
    // attempt that waited would hang here.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir");
    for (const char* name : {"link", "fifo", "dir"}) {
        InstanceLock lock = InstanceLock::TryAcquire(folder / name);
        EXPECT_EQ(lock.state(), State::Unavailable) << name;
        EXPECT_NE(lock.error().find(name), std::string::npos) << lock.error();
    }
    // The link's target keeps its text, so it was neither truncated nor written through the link.
    EXPECT_EQ(test_support::ReadFile(folder / "target"), "keep");
    // A missing parent folder is reported as Unavailable and not created on the way.
    EXPECT_EQ(InstanceLock::TryAcquire(folder / "no-such-dir" / "lock").state(),
              State::Unavailable);
}

TEST(InstanceLock, IsFreedWhenTheHolderIsKilled) {
    test_support::TempFolder folder;
    const auto file = folder / platform::kInstanceLockFileName;
    // The pipe orders the two processes: the parent goes on only after the child has tried to take
    // the lock and reported the result.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        InstanceLock lock = InstanceLock::TryAcquire(file);
        char state = lock.acquired() ? 'y' : 'n';
        [[maybe_unused]] ssize_t ignored = ::write(ready[1], &state, 1);
        // The child must never leave this block, or it would run the rest of the test and destroy
        // the lock in the normal way. Only the kill below ends it, so no destructor can free the
        // lock.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char state = 0;
    // The parent closed its own write end above, so a child that died early makes this read return
    // 0 instead of blocking forever.
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(state, 'y');
    EXPECT_EQ(InstanceLock::TryAcquire(file).state(), State::HeldElsewhere);
    ::kill(holder, SIGKILL);
    int status = 0;
    // Waiting for the child matters for the order: its descriptors are closed by the time it can
    // be reaped, so the next attempt does not race with its exit.
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(InstanceLock::TryAcquire(file).acquired());
}

TEST(InstanceLock, ChildProgramsDoNotInheritIt) {
    test_support::TempFolder folder;
    const auto file = folder / platform::kInstanceLockFileName;
    // Held through a pointer so that the lock can be given up at a chosen moment, while the child
    // is still running.
    auto lock = std::make_unique<InstanceLock>(InstanceLock::TryAcquire(file));
    ASSERT_TRUE(lock->acquired());
    // posix_spawn returns once the child runs the new program.
    pid_t child = 0;
    // The argument list takes pointers to writable characters, hence arrays and not string
    // literals.
    char program[] = "/bin/sleep";
    char seconds[] = "30";
    char* arguments[] = {program, seconds, nullptr};
    ASSERT_EQ(::posix_spawn(&child, program, nullptr, nullptr, arguments, environ), 0);
    lock.reset();
    // The child is still asleep here. Had it inherited the descriptor, its copy would keep the
    // lock held after the parent closed its own.
    EXPECT_TRUE(InstanceLock::TryAcquire(file).acquired());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}  // namespace
