/*
 * Checks how crash dump files are listed, chosen and deleted, how their names are made, and how a
 * code address is put into words. The first test fills the fixture's folder with valid names, near
 * misses and entries of the wrong kind, sets the modification times, and only then lists and
 * deletes. The name test passes each name it makes to the recogniser as well, so that the writing
 * and the reading side keep to one pattern.
 */
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>

#include "app/crash/crash_dumps.h"
#include "app/crash/crash_handlers.h"
#include "tests/app/log_fixture.h"

namespace {

using namespace app;

using CrashDumpsTest = LogFolderTest;

// Sets the time explicitly, because files written right after one another could otherwise share a
// timestamp and leave the newest-first order undecided. A larger secondsAgo means an older file.
void SetModified(const std::filesystem::path& path, int secondsAgo) {
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

TEST_F(CrashDumpsTest, ListsOnlyOwnRegularFilesOfTheExactNameNewestFirst) {
    // Ends the test at once if the program looks elsewhere, as the files written below would then
    // prove nothing.
    ASSERT_EQ(app::GetLogFolder(), Folder());
    EXPECT_FALSE(app::HasCrashDump());
    EXPECT_TRUE(app::ListCrashDumps().empty());

    const auto older = Folder() / "crash-20270105-140309.dmp";
    const auto newer = Folder() / "crash-20270106-000000.dmp";
    // A further dump of the same second as another.
    const auto sameSecond = Folder() / "crash-20270106-000000-2.dmp";
    const auto lastOfTheSecond = Folder() / "crash-20270106-000000-99.dmp";
    test_support::WriteFile(older, "MDMP older");
    test_support::WriteFile(newer, "MDMP newer");
    test_support::WriteFile(sameSecond, "MDMP same second");
    test_support::WriteFile(lastOfTheSecond, "MDMP last of the second");
    // The ages of 100, 10, 8 and 6 seconds make the expected list the reverse of this order.
    // Sorting by name would not give it: '.' sorts after '-', so the unnumbered dump would come
    // out ahead of both numbered ones.
    SetModified(older, 100);
    SetModified(newer, 10);
    SetModified(sameSecond, 8);
    SetModified(lastOfTheSecond, 6);

    // Near misses of the pattern: wrong digit counts (7 and 7 instead of 8 and 6), a letter among
    // the digits, another case, prefix, separator or ending. A number after the time counts only
    // from 2 to 99 and without a leading zero, so -0, -1, -02 and -100 are refused.
    const char* others[] = {"crash-20270105-140309.dmp.part",
                            "crash-2027010-1403099.dmp",
                            "crash-20270105-14030.dmp",
                            "Crash-20270105-140309.dmp",
                            "crash-20270105-140309.dmp.bak",
                            "crash-2027o105-140309.dmp",
                            "xcrash-20270105-140309.dmp",
                            "crash-20270105_140309.dmp",
                            "crash-20270105-140309.dmp.4321.part",
                            "crash-20270105-140309.dmp.43x1.part",
                            "crash-20270105-140309.dmp..part",
                            "crash-20270105-140309-1.dmp",
                            "crash-20270105-140309-0.dmp",
                            "crash-20270105-140309-02.dmp",
                            "crash-20270105-140309-100.dmp",
                            "crash-20270105-140309-.dmp",
                            "crash-20270105-140309-x.dmp",
                            "crash-20270105-140309_2.dmp",
                            "crash-20270105-140309-2.dmp.part"};
    // These two are never listed, yet deleting the dumps removes them too: an unnumbered dump name
    // followed by ".part", with or without a run of digits between. "43x1", an empty middle and
    // the part of a numbered dump stay.
    const std::set<std::string> staleParts = {"crash-20270105-140309.dmp.part",
                                              "crash-20270105-140309.dmp.4321.part"};
    for (const char* name : others) test_support::WriteFile(Folder() / name, "not a dump");
    // This name and the next two are valid, so only the kind of entry or its owner can keep them
    // off the list. Their dates are later than those of the real dumps.
    std::filesystem::create_directory(Folder() / "crash-20270107-000000.dmp");
    std::filesystem::create_symlink(older, Folder() / "crash-20270108-000000.dmp");
    const auto foreign = Folder() / "crash-20270109-000000.dmp";
    // Giving a file to another user needs root, so the check of foreign files runs only then.
    const bool canChown = ::geteuid() == 0;
    if (canChown) {
        test_support::WriteFile(foreign, "someone else's");
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    }

    EXPECT_EQ(ListCrashDumps(),
              (std::vector<std::filesystem::path>{lastOfTheSecond, sameSecond, newer, older}));
    EXPECT_EQ(GetNewestCrashDump(), lastOfTheSecond);
    EXPECT_TRUE(HasCrashDump());

    // Must come after the listing checks, since it empties the list they look at.
    DeleteCrashDumps();
    EXPECT_FALSE(HasCrashDump());
    for (const auto& dump : {older, newer, sameSecond, lastOfTheSecond}) {
        EXPECT_FALSE(std::filesystem::exists(dump)) << dump;
    }
    for (const char* name : others) {
        EXPECT_EQ(std::filesystem::exists(Folder() / name), !staleParts.contains(name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "crash-20270107-000000.dmp"));
    // is_symlink looks at the link itself. Its target was deleted above, so exists(), which
    // follows links, would be false even though the link is still there.
    EXPECT_TRUE(std::filesystem::is_symlink(Folder() / "crash-20270108-000000.dmp"));
    if (canChown) {
        EXPECT_TRUE(std::filesystem::exists(foreign));
    }
}

TEST(CrashDumpName, ComesFromTheLocalTime) {
    char buffer[64];
    const platform::CivilTime time = platform::CivilFromUnixSeconds(1799157789);
    // 2027-01-05 14:03:09; the first dump of a second has no number, the next ones count on.
    const std::vector<std::pair<unsigned, std::string>> cases = {
        {1, "crash-20270105-140309.dmp"},
        {2, "crash-20270105-140309-2.dmp"},
        {kMaxCrashDumpsPerSecond, "crash-20270105-140309-99.dmp"},
    };
    for (const auto& [number, expected] : cases) {
        // A new FixedText for each case starts again at the front of the shared buffer, so a
        // shorter name keeps nothing of a longer one.
        platform::FixedText name(buffer, sizeof buffer);
        AppendCrashDumpName(time, number, name);
        EXPECT_EQ(name.data(), expected);
        EXPECT_TRUE(IsCrashDumpName(name.data())) << expected;
    }

    // 2000 is divisible by 100 but also by 400, so it has a 29 February; a rule that stopped at
    // the century would give 1 March.
    const platform::CivilTime leap = platform::CivilFromUnixSeconds(951782400);  // 2000-02-29
    EXPECT_EQ(leap.year, 2000);
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
}

// noipa keeps the compiler from inlining or cloning the function, so it stays a real function with
// an address inside the test program.
__attribute__((noipa)) int KnownFunction(int x) { return x + 1; }

TEST(CrashCodeAddress, NamesTheModuleAndOffset) {
    Dl_info info;
    void* address = reinterpret_cast<void*>(&KnownFunction);
    // dladdr returns 0 on failure, the reverse of most C calls, and leaves info unusable then.
    ASSERT_NE(::dladdr(address, &info), 0);
    char expected[64];
    // Subtracting the load base makes the text the same wherever the program is loaded: a function
    // at 0x555555556a10 in a module based at 0x555555554000 becomes "test_app+0x2a10".
    std::snprintf(expected, sizeof expected, "test_app+0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address) -
                                                  reinterpret_cast<uintptr_t>(info.dli_fbase)));
    EXPECT_EQ(app::DescribeCodeAddress(address), expected);
    // An address outside every module is written whole, as 16 upper-case hex digits with leading
    // zeros.
    EXPECT_EQ(app::DescribeCodeAddress(reinterpret_cast<void*>(0x1A2B)), "0x0000000000001A2B");
}

}  // namespace
