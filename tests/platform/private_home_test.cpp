// The test programs never touch the user's own folders: every folder the program could write to
// of its own accord points into the run's private home, also for the programs the tests start.

#include "tests/private_home.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime_folder.h"
#include "platform/settings_store_file.h"
#include "platform/temp_folders.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                                            "XDG_CACHE_HOME", "XDG_DATA_HOME",   "XDG_RUNTIME_DIR",
                                            "TMPDIR"};

bool IsBelow(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

TEST(PrivateHome, EveryUserFolderPointsIntoAFolderOfTheRun) {
    const char* root = std::getenv(test_support::kPrivateHomeVariable);
    ASSERT_NE(root, nullptr);
    const fs::path privateRoot(root);
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(IsBelow(privateRoot, user->pw_dir));
    for (const char* variable : kFolderVariables) {
        SCOPED_TRACE(variable);
        const char* value = std::getenv(variable);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(IsBelow(value, privateRoot)) << value;
        struct stat info;
        ASSERT_EQ(::lstat(value, &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, ::geteuid());
        // A program the tests start sees the same folders.
        EXPECT_EQ(test_support::CommandOutput(std::string("printf %s \"$") + variable + "\""),
                  value);
    }
    EXPECT_TRUE(IsBelow(platform::FileSettingsStore::DefaultPath(), privateRoot));
    EXPECT_TRUE(IsBelow(platform::SystemTempFolder(), privateRoot));
    EXPECT_TRUE(IsBelow(platform::RuntimeFolder(), privateRoot));
    EXPECT_TRUE(IsBelow(test_support::TempFolder().path(), privateRoot));
}

}  // namespace
