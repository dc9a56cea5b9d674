/*
 * Runs the file helpers and the temp folder lookup against a real file system, with each test in
 * its own scratch folder. Results are mostly checked through the test_support readers and
 * std::filesystem, so a helper is not judged by its own counterpart alone. Much of the weight lies
 * on what must be refused: links, fifos, devices, existing files and folders that are not real.
 * Within a test, later checks build on files that earlier ones made.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/temp_folders.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

TEST(Files, RemoveTreeNeverFollowsLinks) {
    TempFolder tmp;
    fs::path target = tmp / "target";
    fs::create_directories(target / "deep");
    test_support::WriteFile(target / "deep" / "keep.txt", "keep");
    test_support::WriteFile(tmp / "keep-file.txt", "keep");

    fs::path tree = tmp / "tree";
    fs::create_directories(tree / "a" / "b");
    test_support::WriteFile(tree / "a" / "b" / "f.txt", "x");
    fs::create_directory_symlink(target, tree / "a" / "to-folder");
    fs::create_symlink(tmp / "keep-file.txt", tree / "to-file");
    // A dangling link has no target to stat, so removal has to work on the link itself or the tree
    // would stay behind.
    fs::create_symlink(tmp / "nowhere", tree / "dangling");

    // Trailing slashes must not change which folder is meant.
    platform::RemoveTree(tree.string() + "///");
    // symlink_status looks at the name itself; a plain exists would also report false for a
    // dangling link left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_EQ(test_support::ReadFile(target / "deep" / "keep.txt"), "keep");
    EXPECT_EQ(test_support::ReadFile(tmp / "keep-file.txt"), "keep");

    // A link given as the tree itself is unlinked, its target left alone.
    fs::create_directory_symlink(target, tmp / "link");
    platform::RemoveTree(tmp / "link");
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "link")));
    EXPECT_TRUE(fs::exists(target / "deep" / "keep.txt"));
    // Neither a missing path nor an empty one may throw; an exception is what would fail the test
    // here.
    platform::RemoveTree(tmp / "missing");
    platform::RemoveTree("");
    fs::create_directory(tmp / "empty");
    platform::RemoveTree(tmp / "empty");
    EXPECT_FALSE(fs::exists(tmp / "empty"));
}

TEST(Files, WholeFileHelpers) {
    TempFolder tmp;
    // The explicit length keeps the zero byte: without it the string would end after "bin", at 3
    // bytes instead of 9.
    std::string contents("bin\0ary\r\n", 9);
    ASSERT_TRUE(platform::WriteWholeFile(tmp / "a", contents));
    std::string read;
    ASSERT_TRUE(platform::ReadWholeFile(tmp / "a", read));
    EXPECT_EQ(read, contents);
    ASSERT_TRUE(platform::WriteWholeFile(tmp / "empty", ""));
    // read still holds the 9 bytes from before, so an empty file has to clear it and yet count as
    // success.
    EXPECT_TRUE(platform::ReadWholeFile(tmp / "empty", read));
    EXPECT_EQ(read, "");
    EXPECT_FALSE(platform::ReadWholeFile(tmp / "missing", read));
    ASSERT_TRUE(platform::AppendToFile(tmp / "appended", "one,"));
    ASSERT_TRUE(platform::AppendToFile(tmp / "appended", contents));
    EXPECT_EQ(test_support::ReadFile(tmp / "appended"), "one," + contents);
    EXPECT_FALSE(platform::AppendToFile(tmp / "no-folder" / "f", "x"));

    // The old content is longer than the 9 new bytes, so a copy that did not truncate would leave
    // a tail of it.
    test_support::WriteFile(tmp / "b", "a much longer old content");
    ASSERT_TRUE(platform::CopyFileOver(tmp / "a", tmp / "b"));
    EXPECT_EQ(test_support::ReadFile(tmp / "b"), contents);
    EXPECT_FALSE(platform::CopyFileOver(tmp / "missing", tmp / "c"));

    EXPECT_FALSE(platform::EnsureFolder(""));
    EXPECT_TRUE(platform::EnsureFolder(tmp / "x" / "y"));
    // Asking again for a folder that exists is a success, not an error.
    EXPECT_TRUE(platform::EnsureFolder(tmp / "x" / "y"));
    EXPECT_TRUE(platform::EnsureFolder(tmp.path().string() + "/p/q/r/"));
    EXPECT_TRUE(fs::is_directory(tmp / "p" / "q" / "r"));
    // A file where the folder or one of its parents would go.
    EXPECT_FALSE(platform::EnsureFolder(tmp / "a"));
    EXPECT_FALSE(platform::EnsureFolder(tmp / "a" / "sub"));
    EXPECT_TRUE(fs::is_regular_file(tmp / "a"));

    ASSERT_TRUE(platform::WriteFileExclusive(tmp / "new", contents));
    EXPECT_EQ(test_support::ReadFile(tmp / "new"), contents);
    EXPECT_FALSE(platform::WriteFileExclusive(tmp / "new", "other"));
    EXPECT_EQ(test_support::ReadFile(tmp / "new"), contents);
    // The link dangles, so an open that followed it would create link-target; the exclusive write
    // must count the link itself as an existing file.
    fs::create_symlink(tmp / "link-target", tmp / "link");
    EXPECT_FALSE(platform::WriteFileExclusive(tmp / "link", "x"));
    EXPECT_FALSE(fs::exists(tmp / "link-target"));
    EXPECT_EQ(platform::RegularFileSize(tmp / "a"), 9u);
    EXPECT_EQ(platform::RegularFileSize(tmp / "x"), std::nullopt);
}

TEST(Files, ReadWholeFileReadsOnlyRegularFiles) {
    TempFolder tmp;
    const fs::path fifo = tmp / "x.eml";
    // An ordinary open of a fifo for reading waits for a writer, so the refusal must come without
    // such a wait.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string read = "stale";
    {
        test_support::FifoRescue rescue(fifo);
        EXPECT_FALSE(platform::ReadWholeFile(fifo, read));
    }
    // A failed read empties the output, so the caller cannot mistake old text for the file's
    // content.
    EXPECT_EQ(read, "");
    EXPECT_FALSE(platform::ReadWholeFile(tmp.path(), read));
    // Reading this device would give a plausible empty result, so it has to be refused by its
    // type.
    EXPECT_FALSE(platform::ReadWholeFile("/dev/null", read));

    // A link to a regular file is read, and the descriptor blocks as usual afterwards.
    test_support::WriteFile(tmp / "real.eml", "From: a@x.org\r\n");
    fs::create_symlink(tmp / "real.eml", tmp / "link.eml");
    EXPECT_TRUE(platform::ReadWholeFile(tmp / "link.eml", read));
    EXPECT_EQ(read, "From: a@x.org\r\n");
    const platform::Descriptor file = platform::OpenRegularFileForReading(tmp / "real.eml");
    ASSERT_TRUE(file.valid());
    EXPECT_EQ(::fcntl(file.get(), F_GETFL) & O_NONBLOCK, 0);
    // Close-on-exec keeps the descriptor out of programs started later.
    EXPECT_NE(::fcntl(file.get(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST(TempFolders, PrivateFolderMustBeOursAndReal) {
    TempFolder tmp;
    test_support::ScopedEnvironment tmpdir("TMPDIR", tmp.path().string());
    EXPECT_EQ(platform::SystemTempFolder(), tmp.path());
    // The name ends in the effective user id, such as App-1000 for user 1000.
    fs::path expected = tmp / ("App-" + std::to_string(::geteuid()));
    // With false the absent folder is not created and the result is empty. This has to come before
    // the next call, which creates it.
    EXPECT_TRUE(platform::PrivateUserTempFolder("App", false).empty());
    EXPECT_EQ(platform::PrivateUserTempFolder("App"), expected);
    EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);

    // The link leads to a real folder of the same user, so the only thing wrong with it is that it
    // is a link.
    TempFolder other;
    fs::create_directory_symlink(other.path(), tmp / ("Link-" + std::to_string(::geteuid())));
    EXPECT_TRUE(platform::PrivateUserTempFolder("Link").empty());

    // A relative TMPDIR would depend on the working folder, so it is passed over for /tmp.
    test_support::ScopedEnvironment relative("TMPDIR", "relative/tmp");
    EXPECT_EQ(platform::SystemTempFolder(), "/tmp");
}

}  // namespace
