/*
 * Checks replacing a file by way of a temp file, on real files in a scratch folder. The first test
 * covers success, where a link at the target gives way to a new file; the second covers failure,
 * where the target and a foreign temp stay as they were.
 */
#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(ReplaceFileThroughTemp, ReplacesALinkInsteadOfFollowingItAndLeavesNoTemp) {
    test_support::TempFolder folder;
    test_support::WriteFile(folder / "elsewhere", "keep");
    fs::create_symlink(folder / "elsewhere", folder / "target");
    int calls = 0;
    ASSERT_TRUE(platform::ReplaceFileThroughTemp(folder / "target", folder / "target.tmp", "new",
                                                 0600, [&] {
                                                     ++calls;
                                                     // The callback has to run while the temp still
                                                     // exists, so before the rename takes that name away.
                                                     EXPECT_TRUE(fs::exists(folder / "target.tmp"));
                                                 }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fs::is_symlink(folder / "target"));
    EXPECT_EQ(test_support::ReadFile(folder / "target"), "new");
    EXPECT_EQ(test_support::ReadFile(folder / "elsewhere"), "keep");
    EXPECT_FALSE(fs::exists(folder / "target.tmp"));
}

TEST(ReplaceFileThroughTemp, AFailedRenameRemovesTheTempAndKeepsTheTarget) {
    test_support::TempFolder folder;
    // A regular file cannot be renamed onto a folder, which makes the last step fail after the
    // temp was written.
    fs::create_directories(folder / "target" / "inside");
    // Cleared first, so that a nonzero value afterwards comes from the failed call.
    errno = 0;
    EXPECT_FALSE(
        platform::ReplaceFileThroughTemp(folder / "target", folder / "target.tmp", "new", 0600));
    EXPECT_NE(errno, 0);
    EXPECT_FALSE(fs::exists(folder / "target.tmp"));
    EXPECT_TRUE(fs::is_directory(folder / "target" / "inside"));

    // A temp that exists is never written through.
    test_support::WriteFile(folder / "busy.tmp", "other");
    EXPECT_FALSE(
        platform::ReplaceFileThroughTemp(folder / "file", folder / "busy.tmp", "new", 0600));
    EXPECT_EQ(test_support::ReadFile(folder / "busy.tmp"), "other");
    EXPECT_FALSE(fs::exists(folder / "file"));
}

}  // namespace
