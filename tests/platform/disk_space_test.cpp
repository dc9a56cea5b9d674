/*
 * Checks free space queries and the comparison of two paths' file systems. A missing or empty path
 * gives no value, or false.
 */
#include "platform/disk_space.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

TEST(DiskSpace, AvailableBytesAndFileSystems) {
    TempFolder tmp;
    const auto available = platform::AvailableDiskBytes(tmp.path());
    ASSERT_TRUE(available.has_value());
    EXPECT_GT(*available, 0u);
    EXPECT_FALSE(platform::AvailableDiskBytes(tmp / "missing").has_value());
    EXPECT_FALSE(platform::AvailableDiskBytes("").has_value());

    fs::create_directory(tmp / "sub");
    EXPECT_TRUE(platform::OnSameFileSystem(tmp.path(), tmp / "sub"));
    // False can also mean that a path could not be examined, so it does not prove that there are
    // two file systems.
    EXPECT_FALSE(platform::OnSameFileSystem(tmp.path(), tmp / "missing"));
    EXPECT_FALSE(platform::OnSameFileSystem("", tmp.path()));
    // /proc is a file system of its own on every Linux machine.
    EXPECT_FALSE(platform::OnSameFileSystem(tmp.path(), "/proc"));
}

}  // namespace
