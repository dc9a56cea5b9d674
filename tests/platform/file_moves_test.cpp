/*
 * Checks three ways to bring a file to a new name without ever replacing what is there.
 * `MoveFileNoReplace` also works across file systems, `MoveByExclusiveCopy` copies and then
 * removes the source, and `PlaceFileNoReplace` moves or copies depending on the target. After a
 * refused call the tests look at both ends, as source and existing target must be unchanged.
 */
#include "platform/file_moves.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::OtherFileSystemFolder;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

TEST(FileMoves, MoveNeverReplacesAnExistingName) {
    TempFolder tmp;
    WriteFile(tmp / "source", "new");
    WriteFile(tmp / "taken", "old");
    fs::create_directory(tmp / "folder");
    // A link to nothing still occupies its name, although `fs::exists` would call it absent.
    fs::create_symlink(tmp / "nowhere", tmp / "dangling");

    for (const char* existing : {"taken", "folder", "dangling"}) {
        EXPECT_FALSE(platform::MoveFileNoReplace(tmp / "source", tmp / existing)) << existing;
        EXPECT_FALSE(platform::MoveByExclusiveCopy(tmp / "source", tmp / existing)) << existing;
        EXPECT_EQ(ReadFile(tmp / "source"), "new") << existing;
    }
    EXPECT_EQ(ReadFile(tmp / "taken"), "old");
    // Following the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(tmp / "nowhere"));

    ASSERT_TRUE(platform::MoveFileNoReplace(tmp / "source", tmp / "moved"));
    EXPECT_FALSE(fs::exists(tmp / "source"));
    EXPECT_EQ(ReadFile(tmp / "moved"), "new");

    EXPECT_FALSE(platform::MoveFileNoReplace(tmp / "missing", tmp / "other"));
    // A missing parent folder is an error; it is not created on the way.
    EXPECT_FALSE(platform::MoveFileNoReplace(tmp / "moved", tmp / "no-folder" / "x"));
    EXPECT_FALSE(platform::MoveFileNoReplace("", tmp / "x"));
    EXPECT_TRUE(fs::exists(tmp / "moved"));
}

TEST(FileMoves, MoveByCopyKeepsBytesAndModeAndRemovesTheSource) {
    TempFolder tmp;
    std::string bytes;
    // Multiplying by an odd number runs through all 256 byte values, zero included, and the 17
    // extra bytes keep the length off a round block size.
    for (int i = 0; i < (3 << 20) + 17; ++i) bytes += static_cast<char>(i * 131);
    WriteFile(tmp / "source", bytes);
    ::chmod((tmp / "source").c_str(), 0640);

    ASSERT_TRUE(platform::MoveByExclusiveCopy(tmp / "source", tmp / "copy"));
    EXPECT_FALSE(fs::exists(tmp / "source"));
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of data.
    EXPECT_TRUE(ReadFile(tmp / "copy") == bytes);
    struct stat info;
    ASSERT_EQ(::stat((tmp / "copy").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u & ~static_cast<unsigned>(::umask(::umask(0))));

    // Only regular files are copied; a failed copy leaves no partial target.
    fs::create_directory(tmp / "folder");
    EXPECT_FALSE(platform::MoveByExclusiveCopy(tmp / "folder", tmp / "folder-copy"));
    EXPECT_FALSE(fs::exists(tmp / "folder-copy"));
    fs::create_symlink(tmp / "copy", tmp / "link");
    // The link itself is refused, although it points to a regular file, and that file must remain.
    EXPECT_FALSE(platform::MoveByExclusiveCopy(tmp / "link", tmp / "link-copy"));
    EXPECT_FALSE(fs::exists(tmp / "link-copy"));
    EXPECT_TRUE(fs::exists(tmp / "copy"));
}

TEST(FileMoves, MoveAcrossFileSystems) {
    OtherFileSystemFolder other;
    // The helper signals with an empty path that it found no second file system.
    if (other.path().empty()) GTEST_SKIP() << "no second writable file system on this machine";
    TempFolder tmp;
    const std::string bytes(200000, 'z');
    WriteFile(tmp / "source", bytes);
    WriteFile(other.path() / "taken", "old");

    EXPECT_FALSE(platform::MoveFileNoReplace(tmp / "source", other.path() / "taken"));
    EXPECT_EQ(ReadFile(other.path() / "taken"), "old");
    EXPECT_TRUE(fs::exists(tmp / "source"));

    // A plain rename cannot cross file systems, so the bytes have to be copied, and the source
    // must still be gone afterwards as in any move.
    ASSERT_TRUE(platform::MoveFileNoReplace(tmp / "source", other.path() / "moved"));
    EXPECT_FALSE(fs::exists(tmp / "source"));
    EXPECT_TRUE(ReadFile(other.path() / "moved") == bytes);
}

// Placing moves within a file system and copies across, leaving the source there; it never
// replaces a name that exists and takes regular files only.
TEST(FileMoves, PlaceMovesOrCopiesAndNeverReplaces) {
    TempFolder tmp;
    WriteFile(tmp / "source", "new");
    WriteFile(tmp / "taken", "old");
    fs::create_symlink(tmp / "nowhere", tmp / "dangling");
    for (const char* existing : {"taken", "dangling"}) {
        EXPECT_FALSE(platform::PlaceFileNoReplace(tmp / "source", tmp / existing)) << existing;
        EXPECT_EQ(ReadFile(tmp / "source"), "new") << existing;
    }
    EXPECT_EQ(ReadFile(tmp / "taken"), "old");
    fs::create_symlink(tmp / "taken", tmp / "link");
    EXPECT_FALSE(platform::PlaceFileNoReplace(tmp / "link", tmp / "from-link"));
    EXPECT_FALSE(fs::exists(tmp / "from-link"));

    ASSERT_TRUE(platform::PlaceFileNoReplace(tmp / "source", tmp / "placed"));
    EXPECT_FALSE(fs::exists(tmp / "source"));
    EXPECT_EQ(ReadFile(tmp / "placed"), "new");

    OtherFileSystemFolder other;
    // The checks within one file system have already run by now, even though the test is then
    // reported as skipped.
    if (other.path().empty()) GTEST_SKIP() << "no second writable file system on this machine";
    ASSERT_TRUE(platform::PlaceFileNoReplace(tmp / "placed", other.path() / "copied"));
    EXPECT_EQ(ReadFile(other.path() / "copied"), "new");
    EXPECT_FALSE(platform::PlaceFileNoReplace(tmp / "placed", other.path() / "copied"));
}

}  // namespace
