#include <time.h>

#include <string>
#include <vector>

#include "app/crash/crash_dumps.h"
#include "app/crash/crash_handlers.h"
#include "app/log/log_state.h"
#include "tests/app/log_fixture.h"
#include "tests/app/startup_child.h"

namespace {

constexpr int kSecondsCovered = 5;

// The dump names of this second and the following ones, as the dump writer makes them.
std::vector<std::string> DumpNamesFromNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::vector<std::string> names;
    for (int i = 0; i < kSecondsCovered; ++i) {
        char buffer[64];
        platform::FixedText name(buffer, sizeof buffer);
        app::AppendCrashDumpName(platform::CivilFromUnixSeconds(
                                     now.tv_sec + i + app::log_detail::utcOffsetSeconds.load()),
                                 name);
        names.emplace_back(name.data());
    }
    return names;
}

std::vector<std::string> EntryNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class CrashDumpPublishTest : public LogFolderTest {};

TEST_F(CrashDumpPublishTest, AnEarlierDumpOfTheSameNameIsKeptAndNoPartIsLeft) {
    // Every name the dump could take in the next seconds is taken already.
    const auto refused = RunInChild([this] {
        app::InstallCrashHandlers();
        for (const std::string& name : DumpNamesFromNow()) {
            test_support::WriteFile(Folder() / name, "earlier dump");
        }
        return app::WriteCrashDumpHere() || !app::GetLastCrashDumpPath().empty() ? 1 : 0;
    });
    EXPECT_EQ(refused, std::optional<int>(0));
    const std::vector<std::filesystem::path> dumps = app::ListCrashDumps();
    EXPECT_EQ(dumps.size(), static_cast<size_t>(kSecondsCovered));
    for (const auto& dump : dumps)
        EXPECT_TRUE(test_support::ReadFile(dump) == "earlier dump") << dump;
    for (const std::string& name : EntryNames(Folder())) {
        EXPECT_FALSE(name.ends_with(".part")) << name;
    }

    app::DeleteCrashDumps();
    const auto written = RunInChild([] {
        app::InstallCrashHandlers();
        return app::WriteCrashDumpHere() && !app::GetLastCrashDumpPath().empty() ? 0 : 1;
    });
    EXPECT_EQ(written, std::optional<int>(0));
    ASSERT_EQ(app::ListCrashDumps().size(), 1u);
    EXPECT_EQ(test_support::ReadFile(app::ListCrashDumps()[0]).substr(0, 4), "MDMP");
    EXPECT_EQ(EntryNames(Folder()), std::vector<std::string>{app::ListCrashDumps()[0].filename()});
}

}  // namespace
