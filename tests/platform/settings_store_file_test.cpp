/*
 * Checks the settings store that keeps named values in a text file. Most tests open a store, set
 * values, save, and then read the file again through a second store, so that they judge what
 * reached the disk and not what is in memory. The fixture supplies the file path and gathers the
 * problems reported by the stores it makes. Other tests plant damaged files, links or FIFOs in
 * place of the file, stop a save halfway, or let two processes save together. The naming of copies
 * of damaged files and the default path are tested apart.
 */
#include "platform/settings_store_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <optional>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/damaged_copies.h"
#include "platform/settings_store_format.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::FileSettingsStore;
using platform::SettingLookup;
using platform::SettingsStoreProblem;
using platform::SettingValue;
using platform::StoreOpenResult;
using test_support::TempFolder;

// The corvalent folder does not exist at first. A store has to create it, and a test that plants a
// file there must create it beforehand.
struct StoreFixture : ::testing::Test {
    TempFolder tmp;
    fs::path file = tmp / "corvalent" / "PostrelKey.reg";
    std::vector<SettingsStoreProblem> problems;

    // The callback refers to the fixture, so a store must not outlive it. Stores made in one test
    // all add to the same list, which makes the order of problems the order of the calls.
    FileSettingsStore MakeStore() {
        return FileSettingsStore(file,
                                 [this](const SettingsStoreProblem& p) { problems.push_back(p); });
    }
    // The kept copies of damaged files beside the file, oldest name first.
    std::vector<fs::path> KeptCopies() const {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            if (entry.path().filename().string().starts_with("PostrelKey.reg.bad")) {
                copies.push_back(entry.path());
            }
        }
        // The order in which a folder is listed is unspecified, so the names are sorted before a
        // test relies on positions.
        std::sort(copies.begin(), copies.end());
        return copies;
    }
    // Gives 0 for a path that cannot be read, which no caller expects as a mode, so a missing file
    // fails the comparison.
    static mode_t ModeOf(const fs::path& path) {
        struct stat info;
        return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }
};

// Runs the body in a child process and returns its exit status.
template <typename Body>
int InChild(Body body) {
    // The child works on a copy of the test's memory, so only files and the exit code reach the
    // parent. The result is the raw wait status and has to be taken apart with WIFEXITED and
    // WEXITSTATUS.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A body that returns ends the child with code 0 at once, without destructors or a return
        // into the test framework.
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST_F(StoreFixture, EachValueTypeRoundTripsThroughTheFile) {
    // The explicit length 4 keeps the zero bytes of colorTheme, which would otherwise end the
    // string after its first byte.
    const std::vector<std::pair<std::string, SettingValue>> values = {
        {"Locale", SettingValue::String(u"Français")},
        {"colorTheme", SettingValue::TextBytes(std::string("\x03\x00\x41\x00", 4))},
        {"disableUpdates", SettingValue::Dword(1)},
        {"firstRunTime", SettingValue::Qword(1767225600)},
        {"blockedPromos", SettingValue::Binary(std::string(2000, '\x5a'))},
    };
    {
        // This store is gone before the next one opens, so the values below can only come from the
        // file.
        FileSettingsStore store = MakeStore();
        EXPECT_EQ(store.Open(), StoreOpenResult::Created);
        for (const auto& [name, value] : values) store.Set(name, value);
        ASSERT_TRUE(store.Save());
    }
    FileSettingsStore reread = MakeStore();
    EXPECT_EQ(reread.Open(), StoreOpenResult::Opened);
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        // The second argument is the largest size the caller accepts; 4096 leaves room for the
        // biggest value, 2000 bytes.
        const SettingLookup lookup = reread.Query(name, 4096);
        ASSERT_TRUE(lookup.found());
        EXPECT_EQ(lookup.value, value);
    }
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
    // A save goes through this temporary file and must not leave it behind.
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
    EXPECT_TRUE(problems.empty());
}

TEST_F(StoreFixture, AbsentAndTooLargeAreToldApart) {
    FileSettingsStore store = MakeStore();
    store.Open();
    store.Set("Locale", SettingValue::String(u"English"));  // 16 bytes with the terminator
    ASSERT_TRUE(store.Save());
    store.Open();
    // The limit is inclusive: 16 bytes fit into 16 and are too large for 15. In the second case
    // the stored size is returned, so the caller can tell how much room is needed.
    EXPECT_EQ(store.Query("Locale", 16).status, SettingLookup::Status::Found);
    const SettingLookup large = store.Query("Locale", 15);
    EXPECT_EQ(large.status, SettingLookup::Status::TooLarge);
    EXPECT_EQ(large.storedSize, 16u);
    // Names are matched with their case, so "locale" does not find "Locale".
    EXPECT_EQ(store.Query("locale", 100).status, SettingLookup::Status::Absent);
    EXPECT_EQ(store.Query("missing", 100).status, SettingLookup::Status::Absent);
}

TEST_F(StoreFixture, FirstOpenCreatesAnEmptyFileOnce) {
    FileSettingsStore store = MakeStore();
    EXPECT_EQ(store.Open(), StoreOpenResult::Created);
    EXPECT_EQ(test_support::ReadFile(file), "POSTREL SETTINGS 1\n");
    // The file now exists, so neither the same store nor a new one reports a creation again.
    EXPECT_EQ(store.Open(), StoreOpenResult::Opened);
    EXPECT_EQ(MakeStore().Open(), StoreOpenResult::Opened);
}

TEST_F(StoreFixture, FileWithoutHeaderIsSetAsideAndDefaultsAreUsed) {
    fs::create_directories(file.parent_path());
    // The line would be a valid value, but without the header nothing in the file is used.
    test_support::WriteFile(file, "\"Locale\"=\"Deutsch\"\n");
    FileSettingsStore store = MakeStore();
    // The result is Created and not Failed, because a fresh file has taken the place of the one
    // set aside.
    EXPECT_EQ(store.Open(), StoreOpenResult::Created);
    EXPECT_EQ(store.Query("Locale", 100).status, SettingLookup::Status::Absent);
    const std::vector<fs::path> copies = KeptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(test_support::ReadFile(copies[0]), "\"Locale\"=\"Deutsch\"\n");
    EXPECT_EQ(test_support::ReadFile(file), "POSTREL SETTINGS 1\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, SettingsStoreProblem::Kind::SetAside);
    EXPECT_EQ(problems[0].setAsidePath, copies[0]);
    // Set aside once: the fresh file opens without a problem.
    EXPECT_EQ(MakeStore().Open(), StoreOpenResult::Opened);
    EXPECT_EQ(problems.size(), 1u);
}

// A second damaged file never takes the place of the copy kept of the first, also within one
// second; of many copies the newest few stay.
TEST_F(StoreFixture, EachDamagedFileIsKeptUnderANameOfItsOwn) {
    fs::create_directories(file.parent_path());
    const std::vector<std::string> damaged = {"first damaged file", "second damaged file",
                                              "third damaged file"};
    // The rounds usually fall within one second, so a name made from the time alone would clash.
    for (const std::string& text : damaged) {
        test_support::WriteFile(file, text);
        EXPECT_EQ(MakeStore().Open(), StoreOpenResult::Created);
    }
    std::vector<fs::path> copies = KeptCopies();
    ASSERT_EQ(copies.size(), damaged.size());
    ASSERT_EQ(problems.size(), damaged.size());
    for (size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_EQ(problems[i].kind, SettingsStoreProblem::Kind::SetAside);
        // The path comes from the report itself, so each text is matched with its copy without
        // assuming how the copies are named.
        EXPECT_EQ(test_support::ReadFile(problems[i].setAsidePath), damaged[i]);
    }

    // Copies from long ago go first once there are more than the few kept.
    for (const char* old :
         {"PostrelKey.reg.bad-20200101-000000", "PostrelKey.reg.bad-20200101-000000-2",
          "PostrelKey.reg.bad-20200101-000000-10"}) {
        test_support::WriteFile(file.parent_path() / old, "old");
    }
    test_support::WriteFile(file, "fourth damaged file");
    EXPECT_EQ(MakeStore().Open(), StoreOpenResult::Created);
    copies = KeptCopies();
    // Seven copies have existed by now: three from the loop, three old ones and the fourth.
    ASSERT_EQ(copies.size(), platform::kKeptDamagedCopies);
    // As text, -10 sorts before -2, and an order by text would drop it earlier. The unnumbered
    // copy must be gone while -10 is still there.
    EXPECT_EQ(copies[0], file.parent_path() / "PostrelKey.reg.bad-20200101-000000-10");
    for (size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_EQ(test_support::ReadFile(problems[i].setAsidePath), damaged[i]);
    }
    EXPECT_EQ(test_support::ReadFile(problems.back().setAsidePath), "fourth damaged file");

    // After the clock was set back, every kept copy may look newer than the one just made; that
    // one is kept all the same.
    for (int n = 0; n < 6; ++n) {
        test_support::WriteFile(
            file.parent_path() / ("PostrelKey.reg.bad-20991231-23595" + std::to_string(n)),
            "from a clock ahead");
    }
    test_support::WriteFile(file, "fifth damaged file");
    EXPECT_EQ(MakeStore().Open(), StoreOpenResult::Created);
    EXPECT_EQ(KeptCopies().size(), platform::kKeptDamagedCopies);
    EXPECT_EQ(test_support::ReadFile(problems.back().setAsidePath), "fifth damaged file");
}

// Sets TZ for one test and makes the C library read it, also again when it is restored.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The variable has to change before tzset, which reads it at the moment of the call.
        zone_.emplace("TZ", std::string(zone));
        ::tzset();
    }
    ~ScopedTimeZone() {
        // The old value must be back before tzset runs. Left to the member's own destruction, it
        // would return after the destructor body, and the C library would keep the test's zone.
        zone_.reset();
        ::tzset();
    }

private:
    // Optional so that the destructor can end the override early, at a point of its own choosing.
    std::optional<test_support::ScopedEnvironment> zone_;
};

TEST(DamagedCopyName, TakesTheLocalTimeAndANumberForTheSameSecond) {
    TempFolder tmp;
    // A fixed zone makes the expected name independent of where the test runs.
    ScopedTimeZone zone("UTC");
    const fs::path file = tmp / "PostrelKey.reg";
    const std::time_t when = 1799157789;  // 2027-01-05 14:03:09
    const fs::path first = tmp / "PostrelKey.reg.bad-20270105-140309";
    EXPECT_EQ(platform::FreeDamagedCopyName(file, when), first);
    test_support::WriteFile(first, "");
    // The unnumbered name counts as the first, so numbering starts at 2.
    EXPECT_EQ(platform::FreeDamagedCopyName(file, when),
              tmp / "PostrelKey.reg.bad-20270105-140309-2");
    // A folder occupies the name just as a file does.
    fs::create_directory(tmp / "PostrelKey.reg.bad-20270105-140309-2");
    EXPECT_EQ(platform::FreeDamagedCopyName(file, when),
              tmp / "PostrelKey.reg.bad-20270105-140309-3");
    for (int number = 3; number <= 99; ++number) {
        test_support::WriteFile(
            tmp / ("PostrelKey.reg.bad-20270105-140309-" + std::to_string(number)), "");
    }
    // With the plain name and the numbers 2 to 99 taken, the answer is an empty path and not a
    // name that would overwrite a copy.
    EXPECT_EQ(platform::FreeDamagedCopyName(file, when), fs::path());
}

TEST_F(StoreFixture, MalformedLinesAreKeptAsideBeforeTheSaveDropsThem) {
    fs::create_directories(file.parent_path());
    // Only the third line is malformed. The last one is a valid value of four bytes, which is why
    // a limit of 4 finds it below.
    const std::string handWritten =
        "POSTREL SETTINGS 1\n\"Locale\"=\"Deutsch\"\nthis line is no value\n"
        "\"darkTheme\"=hex(1):01,01,03,00\n";
    test_support::WriteFile(file, handWritten);
    FileSettingsStore store = MakeStore();
    EXPECT_EQ(store.Open(), StoreOpenResult::Opened);
    EXPECT_EQ(store.Query("Locale", 100).value, SettingValue::String(u"Deutsch"));
    EXPECT_TRUE(store.Query("darkTheme", 4).found());
    // Opening alone loses nothing, so no copy is made and nothing is reported yet; that happens at
    // the save, which rewrites the file without the bad line.
    EXPECT_TRUE(problems.empty());

    store.Set("disableAI", SettingValue::Dword(1));
    ASSERT_TRUE(store.Save());
    ASSERT_EQ(KeptCopies().size(), 1u);
    EXPECT_EQ(test_support::ReadFile(KeptCopies()[0]), handWritten);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, SettingsStoreProblem::Kind::SetAside);
    EXPECT_EQ(problems[0].setAsidePath, KeptCopies()[0]);
    // The number 1 is written as eight hex digits, and the two values read earlier come out
    // exactly as they were.
    EXPECT_EQ(test_support::ReadFile(file),
              "POSTREL SETTINGS 1\n\"Locale\"=\"Deutsch\"\n\"darkTheme\"=hex(1):01,01,03,00\n"
              "\"disableAI\"=dword:00000001\n");
}

TEST_F(StoreFixture, CrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
    {
        FileSettingsStore store = MakeStore();
        store.Open();
        store.Set("Locale", SettingValue::String(u"Deutsch"));
        ASSERT_TRUE(store.Save());
    }
    const std::string before = test_support::ReadFile(file);
    const int status = InChild([&] {
        FileSettingsStore store = MakeStore();
        store.Open();
        store.Set("Locale", SettingValue::String(u"Italiano"));
        // The hook runs when the new text is written but not yet moved into place, and it ends the
        // process there. Code 7 proves that this point was reached, since a save that returned
        // would end the child with 0.
        store.SetBeforeReplaceHookForTesting([] { ::_exit(7); });
        store.Save();
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(test_support::ReadFile(file), before);

    // The next copy reads the old value and saves over the left-over temporary file.
    FileSettingsStore store = MakeStore();
    EXPECT_EQ(store.Open(), StoreOpenResult::Opened);
    EXPECT_EQ(store.Query("Locale", 100).value, SettingValue::String(u"Deutsch"));
    store.Set("Locale", SettingValue::String(u"Español"));
    ASSERT_TRUE(store.Save());
    // The temporary file left by the stopped child did not block this save, and it is gone
    // afterwards.
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
    FileSettingsStore reread = MakeStore();
    reread.Open();
    EXPECT_EQ(reread.Query("Locale", 100).value, SettingValue::String(u"Español"));
}

TEST_F(StoreFixture, TwoProcessesSavingTogetherLeaveAValidFileWithBothValues) {
    constexpr int kSaves = 100;
    std::vector<pid_t> children;
    for (const char* own : {"first", "second"}) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            FileSettingsStore store(file);
            for (int i = 1; i <= kSaves; ++i) {
                // Each round reads the file again, so it starts from what the other process saved
                // last.
                store.Open();
                store.Set(own, SettingValue::Dword(static_cast<uint32_t>(i)));
                // Takes the first five letters of the name: "first" stays whole and "second"
                // becomes "secon". Both processes write this entry, so either text may be the
                // last.
                store.Set("shared",
                          SettingValue::String(u"written by " + std::u16string(own, own + 5)));
                store.Set("promos", SettingValue::Binary(std::string(2000, static_cast<char>(i))));
                // A failed save ends the child with code 1, which the parent sees as a failure.
                if (!store.Save()) ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto parsed = platform::ParseSettingsFile(test_support::ReadFile(file));
    EXPECT_TRUE(parsed.headerFound);
    EXPECT_TRUE(parsed.malformedLines.empty());
    EXPECT_EQ(parsed.values.at("first"), SettingValue::Dword(kSaves));
    // Each process alone writes its own counter. Both must stand at 100, so neither save may throw
    // away what the other wrote.
    EXPECT_EQ(parsed.values.at("second"), SettingValue::Dword(kSaves));
    // Both processes end with the fill 100, so the result is the same whichever saves last.
    EXPECT_EQ(parsed.values.at("promos"), SettingValue::Binary(std::string(2000, char(kSaves))));
    // The four are first, second, shared and promos.
    EXPECT_EQ(parsed.values.size(), 4u);
}

TEST_F(StoreFixture, ASymbolicLinkInPlaceOfTheFileIsNotFollowed) {
    fs::create_directories(file.parent_path());
    const fs::path target = tmp / "elsewhere.reg";
    const std::string targetText = "POSTREL SETTINGS 1\n\"Locale\"=\"Deutsch\"\n";
    test_support::WriteFile(target, targetText);
    fs::create_symlink(target, file);

    FileSettingsStore store = MakeStore();
    EXPECT_EQ(store.Open(), StoreOpenResult::Failed);
    EXPECT_EQ(store.Query("Locale", 100).status, SettingLookup::Status::Absent);
    store.Set("Locale", SettingValue::String(u"Italiano"));
    // The save refuses as well. Moving a new file over the link would have replaced it, and
    // writing through it would have changed the target.
    EXPECT_FALSE(store.Save());

    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(test_support::ReadFile(target), targetText);
    EXPECT_TRUE(KeptCopies().empty());
    // One report comes from the open and one from the save.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, SettingsStoreProblem::Kind::NotARegularFile);
    EXPECT_EQ(problems[1].kind, SettingsStoreProblem::Kind::NotARegularFile);
}

TEST_F(StoreFixture, AFifoInPlaceOfTheFileIsNotWaitedOn) {
    fs::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Nobody writes to the FIFO, so an open that waited for a writer would hang the test here.
    EXPECT_EQ(MakeStore().Open(), StoreOpenResult::Failed);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, SettingsStoreProblem::Kind::NotARegularFile);
}

TEST_F(StoreFixture, SaveKeepsWhatAnotherCopySavedMeanwhile) {
    FileSettingsStore window = MakeStore();
    FileSettingsStore other = MakeStore();
    window.Open();
    // Both stores have read the file before either saves, so window knows nothing of lastUpdate
    // when it saves below.
    other.Open();
    other.Set("lastUpdate", SettingValue::Binary("12345678"));
    ASSERT_TRUE(other.Save());
    window.Set("Locale", SettingValue::String(u"Deutsch"));
    ASSERT_TRUE(window.Save());
    // The save brings the other copy's value into this store's memory too, without another open.
    EXPECT_TRUE(window.Query("lastUpdate", 8).found());

    FileSettingsStore reread = MakeStore();
    reread.Open();
    EXPECT_TRUE(reread.Query("lastUpdate", 8).found());
    EXPECT_TRUE(reread.Query("Locale", 100).found());
}

TEST(SettingsStorePath, FollowsTheConfigFolderRules) {
    using test_support::ScopedEnvironment;
    {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", "/x/config");
        EXPECT_EQ(FileSettingsStore::DefaultPath(), fs::path("/x/config/corvalent/PostrelKey.reg"));
    }
    // Unset, empty and relative values all count as no value, so the path falls back to .config
    // below HOME.
    for (const std::optional<std::string>& xdgValue :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/config")}) {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", xdgValue);
        ScopedEnvironment home("HOME", "/home/someone");
        EXPECT_EQ(FileSettingsStore::DefaultPath(),
                  fs::path("/home/someone/.config/corvalent/PostrelKey.reg"));
    }
}

TEST(SettingsStorePath, AnUnusableFolderFailsQuietlyForTheCaller) {
    TempFolder tmp;
    // A plain file stands where a folder is needed, so the settings folder can be neither found
    // nor created.
    test_support::WriteFile(tmp / "plain-file", "x");
    std::vector<SettingsStoreProblem> problems;
    FileSettingsStore store(tmp / "plain-file" / "PostrelKey.reg",
                            [&](const SettingsStoreProblem& p) { problems.push_back(p); });
    EXPECT_EQ(store.Open(), StoreOpenResult::Failed);
    // Setting a value works in memory even after a failed open; only the save reports the failure.
    store.Set("Locale", SettingValue::String(u"Deutsch"));
    EXPECT_FALSE(store.Save());
    // The open and the save each report the problem once, while the caller just sees their
    // results.
    EXPECT_EQ(problems.size(), 2u);
}

}  // namespace
