/*
 * Checks the life of the engine's work folders: a temp root per user and process, numbered job
 * folders below it, and their removal. The fixture points TMPDIR at a fresh folder, so all paths
 * the engine derives land there. Job numbers run on within the process, so tests work out the next
 * number from a folder just made and do not expect a fixed one. Several tests keep a file outside
 * the tree to show that removal does not reach it.
 */
#include "mail/engine/work_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <thread>
#include <vector>

#include "mail/engine/engine.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnvironment;
using test_support::TempFolder;

class WorkFoldersTest : public ::testing::Test {
protected:
    // Declared before tmpdir_, which takes its path; in reverse order of destruction the
    // environment setting then ends before the folder is deleted.
    TempFolder tmp_;
    ScopedEnvironment tmpdir_{"TMPDIR", tmp_.path().string()};
};

TEST_F(WorkFoldersTest, TempRootIsPrivatePerUserAndPerProcess) {
    fs::path root = mail::GetEngineTempRoot();
    fs::path expected = tmp_.path() / ("Corvalent-" + std::to_string(::geteuid())) / "Mailvane" /
                        std::to_string(::getpid());
    EXPECT_EQ(root, expected);
    EXPECT_TRUE(fs::is_directory(root));
    // Two levels above the process folder lies the per-user one, and that is where access is
    // closed to others. The mask drops special bits such as setgid, so only the rwx bits are
    // compared with 0700.
    auto perms = fs::status(expected.parent_path().parent_path()).permissions();
    EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_all);
}

// A link in place of the user folder would send the engine's files to wherever it points. Both
// calls report this by an empty path, and the link's target must stay empty, so nothing may be
// created before the check.
TEST_F(WorkFoldersTest, NoTempRootWhenTheUserFolderIsALink) {
    TempFolder elsewhere;
    fs::create_directory_symlink(elsewhere.path(),
                                 tmp_.path() / ("Corvalent-" + std::to_string(::geteuid())));
    EXPECT_TRUE(mail::GetEngineTempRoot().empty());
    EXPECT_TRUE(mail::CreateJobFolder().empty());
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST_F(WorkFoldersTest, JobFoldersAreNumberedUniquelyAcrossThreads) {
    constexpr int kThreads = 8, kPerThread = 40;
    // Sized before the threads start, and each thread appends only to its own inner list, so the
    // test needs no lock of its own.
    std::vector<std::vector<fs::path>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kPerThread; ++i) made[t].push_back(mail::CreateJobFolder());
        });
    }
    for (auto& thread : threads) thread.join();

    std::set<fs::path> unique;
    for (const auto& list : made) {
        for (const auto& job : list) {
            EXPECT_EQ(job.filename().string().rfind("job_", 0), 0u) << job;
            EXPECT_TRUE(fs::is_directory(job)) << job;
            unique.insert(job);
        }
    }
    // 8 threads with 40 folders each must give 320 different paths; a number handed out twice
    // would shrink the set.
    EXPECT_EQ(unique.size(), static_cast<size_t>(kThreads * kPerThread));

    // Numbers keep counting after folders are removed.
    fs::path before = mail::CreateJobFolder();
    mail::RemoveFolderTree(before);
    fs::path after = mail::CreateJobFolder();
    // Skips the four characters of "job_", so job_321 gives 321.
    auto number = [](const fs::path& p) { return std::stoul(p.filename().string().substr(4)); };
    EXPECT_EQ(number(after), number(before) + 1);
}

TEST_F(WorkFoldersTest, ALeftoverJobFolderIsEmptiedBeforeUse) {
    // A dead process with this process's id left job folders behind.
    const fs::path probe = mail::CreateJobFolder();
    mail::RemoveFolderTree(probe);
    const auto number = std::stoul(probe.filename().string().substr(4));
    // The probe tells the current number; if it was job_5, the next call will use job_6, and that
    // folder is filled beforehand.
    const fs::path leftover = probe.parent_path() / ("job_" + std::to_string(number + 1));
    TempFolder elsewhere;
    test_support::WriteFile(elsewhere / "keep.txt", "keep");
    fs::create_directories(leftover / "assets");
    test_support::WriteFile(leftover / "index.html", "<p>old message</p>");
    test_support::WriteFile(leftover / "assets" / "image001.png", "old");
    // Emptying the folder must delete this link and not follow it, or keep.txt would be lost.
    fs::create_directory_symlink(elsewhere.path(), leftover / "link");

    const fs::path job = mail::CreateJobFolder();
    EXPECT_EQ(job, leftover);
    EXPECT_TRUE(fs::is_directory(job));
    EXPECT_TRUE(fs::is_empty(job));
    EXPECT_EQ(fs::status(job).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(test_support::ReadFile(elsewhere / "keep.txt"), "keep");
    mail::RemoveFolderTree(job);
}

// The path is copied to a variable outside the try block, because the scoped object is destroyed
// while the exception unwinds and the check comes after that.
TEST_F(WorkFoldersTest, ScopedFolderGoesOnEveryWayOut) {
    fs::path job;
    try {
        mail::ScopedWorkFolder scoped(mail::CreateJobFolder());
        job = scoped.path();
        test_support::WriteFile(job / "index.html", "<p>x</p>");
        throw std::runtime_error("conversion failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(fs::exists(job));
}

// A reserved folder is made later, below the temp root and without its lock: another job's end
// must not take the root away in between, and the reservation's own end leaves no folder.
TEST_F(WorkFoldersTest, AReservationKeepsTheTempRoot) {
    const fs::path root = mail::GetEngineTempRoot();
    {
        mail::ScopedWorkFolder reserved(mail::ReserveJobFolder(), true);
        EXPECT_EQ(reserved.path().parent_path(), root);
        EXPECT_FALSE(fs::exists(reserved.path()));
        // A whole job begins and ends while the reservation is still only a name. Without the
        // reservation this removal could take the empty root along.
        mail::RemoveJobFolder(mail::CreateJobFolder());
        ASSERT_TRUE(fs::is_directory(root));
        fs::create_directories(reserved.path() / "assets");
    }
    EXPECT_FALSE(fs::exists(root));
    { mail::ScopedWorkFolder unused(mail::ReserveJobFolder(), true); }
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(WorkFoldersTest, CleanupRemovesOnlyInsideTheEngineTree) {
    fs::path job = mail::CreateJobFolder();
    fs::create_directories(job / "assets");
    test_support::WriteFile(job / "assets" / "a.png", "png");

    TempFolder outside;
    test_support::WriteFile(outside / "keep.txt", "keep");

    // CleanupWorkFolder gives no result to check here, so refusals show only in what is still on
    // disk afterwards. The user root itself is refused as well, not only paths outside it.
    CleanupWorkFolder(nullptr);
    CleanupWorkFolder("");
    CleanupWorkFolder(outside.path().c_str());
    CleanupWorkFolder(mail::GetEngineUserRoot().c_str());
    // As text this path starts inside the tree, but the four steps up lead from the job past the
    // process, Mailvane and user folders to the temp folder above them. A comparison of prefixes
    // alone would let it through.
    std::string escape = (job / ".." / ".." / ".." / "..").string();
    CleanupWorkFolder(escape.c_str());
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(job / "assets" / "a.png"));

    // A path through a link inside the tree that leads outside is refused; the link itself is
    // removed, not followed.
    fs::create_directory(outside / "sub");
    fs::create_directory_symlink(outside.path(), job / "link");
    CleanupWorkFolder((job / "link" / "sub").c_str());
    EXPECT_TRUE(fs::exists(outside / "sub"));
    CleanupWorkFolder((job / "link").c_str());
    // symlink_status looks at the link itself, so a link left dangling would still be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(job / "link")));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));

    // Trailing slashes give the path an empty last component, yet the folder must still be
    // recognized and removed.
    std::string withSlashes = job.string() + "//";
    CleanupWorkFolder(withSlashes.c_str());
    EXPECT_FALSE(fs::exists(job));
}

}  // namespace
