/*
 * Checks the owning file descriptor and the write loop on a real file, then on targets that refuse
 * the bytes. `WriteAll` reports failure by its result.
 */
#include "platform/descriptor.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

TEST(WriteAll, WritesEverySliceAndFailsWhereNothingIsWritten) {
    test_support::TempFolder folder;
    // The short tail would be missing if the last, incomplete slice were dropped.
    const std::string bytes = std::string(9 << 20, 'a') + "end";  // more than two slices
    platform::Descriptor file(
        ::open((folder / "out.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    ASSERT_TRUE(file.valid());
    EXPECT_TRUE(platform::WriteAll(file.get(), bytes));
    EXPECT_TRUE(platform::WriteAll(file.get(), ""));
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.valid());
    EXPECT_TRUE(file.Close());  // nothing left to close
    EXPECT_EQ(test_support::ReadFile(folder / "out.bin"), bytes);

    EXPECT_FALSE(platform::WriteAll(-1, "x"));
    // On Linux, writes to /dev/full fail as on a full disk; where it cannot be opened, the check
    // is left out.
    platform::Descriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    if (full.valid()) {
        EXPECT_FALSE(platform::WriteAll(full.get(), "x"));
    }
}

}  // namespace
