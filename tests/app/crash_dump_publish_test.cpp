/*
 * Checks how crash dumps get their names when several fall into the same second. The fixture
 * freezes the dump clock, so every crash competes for the same numbered names; child processes do
 * the crashing or dumping, and the parent inspects the folder they share. One test lets two
 * crashes take successive numbers, the other fills all the numbers and then frees the last.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/crash/crash_dumps.h"
#include "app/crash/crash_handlers.h"
#include "app/log/log_state.h"
#include "tests/app/log_fixture.h"
#include "tests/app/startup_child.h"

namespace {

using namespace app;

// The tests depend only on this value staying the same, not on which moment it is.
constexpr int64_t kCrashSecond = 1799157789;

int64_t FixedDumpClock() { return kCrashSecond; }

// The name a dump of the fixed second takes, numbered as the dump writer numbers it.
std::string DumpName(unsigned number) {
    char buffer[64];
    platform::FixedText name(buffer, sizeof buffer);
    // The UTC offset is added before the conversion, so the expected name is built from local
    // time.
    AppendCrashDumpName(
        platform::CivilFromUnixSeconds(kCrashSecond + log_detail::utcOffsetSeconds.load()), number,
        name);
    return name.data();
}

// A set, because directory iteration has no fixed order; comparing it whole also reveals
// unexpected files.
std::set<std::string> EntryNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The clock is replaced before each test body and put back afterwards, so the frozen time does not
// reach other tests.
class CrashDumpPublishTest : public LogFolderTest {
protected:
    CrashDumpPublishTest() { SetCrashDumpClockForTesting(&FixedDumpClock); }
    ~CrashDumpPublishTest() override { SetCrashDumpClockForTesting(nullptr); }
};

// Two copies crashing within one second keep a dump each, listed, offered and deleted alike.
TEST_F(CrashDumpPublishTest, TwoCrashesInOneSecondKeepADumpEach) {
    // The children run one after the other, but the frozen clock gives both the same second; the
    // second must move on to number 2 instead of replacing number 1.
    for (int crash = 0; crash < 2; ++crash) {
        EXPECT_EXIT(
            {
                InstallCrashHandlers();
                std::abort();
            },
            ::testing::ExitedWithCode(3), "");
    }
    const std::vector<std::filesystem::path> dumps = ListCrashDumps();
    ASSERT_EQ(dumps.size(), 2u);
    std::set<std::string> names;
    for (const auto& dump : dumps) {
        EXPECT_EQ(test_support::ReadFile(dump).substr(0, 4), "MDMP") << dump;
        names.insert(dump.filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{DumpName(1), DumpName(2)}));
    // The exact list also shows that no temporary file stays beside the dumps and the log.
    EXPECT_EQ(EntryNames(Folder()),
              (std::set<std::string>{DumpName(1), DumpName(2), "corvalent.log"}));
    for (const std::string& line : Lines(LogText())) {
        EXPECT_EQ(line.find("dump=failed"), std::string::npos) << line;
    }
    EXPECT_TRUE(HasCrashDump());
    DeleteCrashDumps();
    EXPECT_FALSE(HasCrashDump());
    // Deleting the dumps must leave the log in place.
    EXPECT_EQ(EntryNames(Folder()), std::set<std::string>{"corvalent.log"});
}

TEST_F(CrashDumpPublishTest, EarlierDumpsOfTheSameNamesAreKeptAndNoPartIsLeft) {
    // Every name the dump of this second could take is taken already.
    const auto refused = RunInChild([this] {
        InstallCrashHandlers();
        // Numbers run from 1 to kMaxCrashDumpsPerSecond inclusive, so after this loop no name is
        // free for the frozen second.
        for (unsigned number = 1; number <= kMaxCrashDumpsPerSecond; ++number) {
            test_support::WriteFile(Folder() / DumpName(number), "earlier dump");
        }
        // The child reports 0 only if the write failed and no dump path was recorded; either sign
        // of success gives 1.
        return app::WriteCrashDumpHere() || !app::GetLastCrashDumpPath().empty() ? 1 : 0;
    });
    EXPECT_EQ(refused, std::optional<int>(0));
    const std::vector<std::filesystem::path> dumps = ListCrashDumps();
    EXPECT_EQ(dumps.size(), static_cast<size_t>(kMaxCrashDumpsPerSecond));
    // The placeholder text shows that a refused dump overwrote none of the existing files.
    for (const auto& dump : dumps)
        EXPECT_TRUE(test_support::ReadFile(dump) == "earlier dump") << dump;
    for (const std::string& name : EntryNames(Folder())) {
        EXPECT_FALSE(name.ends_with(".part")) << name;
    }

    // With the last of them free, the dump takes it and leaves the others as they were.
    std::filesystem::remove(Folder() / DumpName(kMaxCrashDumpsPerSecond));
    // A new child has to pass over all the taken numbers and reach the last one, the only name
    // free.
    const auto written = RunInChild([] {
        app::InstallCrashHandlers();
        return app::WriteCrashDumpHere() && !app::GetLastCrashDumpPath().empty() ? 0 : 1;
    });
    EXPECT_EQ(written, std::optional<int>(0));
    EXPECT_EQ(test_support::ReadFile(Folder() / DumpName(kMaxCrashDumpsPerSecond)).substr(0, 4),
              "MDMP");
    EXPECT_EQ(test_support::ReadFile(Folder() / DumpName(1)), "earlier dump");
    // Back to the full count: the new dump filled the gap and no other file was added or lost.
    EXPECT_EQ(ListCrashDumps().size(), static_cast<size_t>(kMaxCrashDumpsPerSecond));
    for (const std::string& name : EntryNames(Folder())) {
        EXPECT_FALSE(name.ends_with(".part")) << name;
    }
}

}  // namespace
