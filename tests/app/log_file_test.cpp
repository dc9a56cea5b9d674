/*
 * Checks the log through its files on disk: the exact text of a line, the place and access rights
 * of the file, rotation, cutting of long details and lines from the mail engine. LogFolderTest
 * gives each fixture test its own state folder, a fixed time and a fixed program name, so whole
 * files can be compared with expected strings. Tests that put a file of their own in the log's
 * place first write a line, since that creates the folder.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <string>

#include "app/log/app_log.h"
#include "app/log/engine_log_sink.h"
#include "app/log/log_line.h"
#include "mail/engine/engine.h"
#include "tests/app/log_fixture.h"

namespace {

// Follows from the fixture's clock and program path and from the version text; a change to one of
// them must be made here too.
constexpr const char* kPrefix = "2026-03-02 09:05:03 | converter 1.7 | ";

using LogFileTest = LogFolderTest;

// A null tag or message counts as empty, but a null format writes no line, so five calls give four
// lines. CR, LF and tab each become one space, which is why "first" is followed by two.
TEST_F(LogFileTest, WritesTheExactLineIntoAPrivateStateFolder) {
    app::LogEvent("app.start", "lang=%s cmdline=%d", "-", 0);
    app::WriteLogLine(nullptr, "no tag");
    app::WriteLogLine("ui.probe", nullptr);
    app::WriteLogLine("multi", "first\r\nsecond\tthird");
    app::LogEvent("never", nullptr);

    EXPECT_EQ(app::GetLogFilePath(), LogPath());
    EXPECT_EQ(app::GetLogFolder(), Folder());
    EXPECT_EQ(LogText(), std::string(kPrefix) + "app.start | lang=- cmdline=0\n" + kPrefix +
                             " | no tag\n" + kPrefix + "ui.probe | \n" + kPrefix +
                             "multi | first  second third\n");

    struct stat folder, file;
    ASSERT_EQ(::stat(Folder().c_str(), &folder), 0);
    ASSERT_EQ(::stat(LogPath().c_str(), &file), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

TEST_F(LogFileTest, DefaultsToLocalStateBelowHome) {
    test_support::ScopedEnvironment noState("XDG_STATE_HOME", "relative/ignored");
    test_support::ScopedEnvironment home("HOME", temp_.path().string());
    // The path has to be found again from the changed environment. A relative XDG_STATE_HOME does
    // not count, so HOME decides.
    app::ResetLogFilePathForTesting();
    app::WriteLogLine("t", "x");
    const auto expected = temp_.path() / ".local" / "state" / "corvalent" / "corvalent.log";
    EXPECT_EQ(app::GetLogFilePath(), expected);
    EXPECT_EQ(test_support::ReadFile(expected), std::string(kPrefix) + "t | x\n");
}

TEST_F(LogFileTest, EngineDiagnosticsArriveThroughTheSink) {
    // A set fault hook is one engine line at the start of any conversion.
    test_support::ScopedEnvironment hook("MAILVANE_FAIL_ATTACH_PASS", "1");
    app::ConnectEngineLogToAppLog();
    ConversionOptions options;
    options.format = 2;
    const auto missing = (temp_.path() / "missing.eml").string();
    const auto output = (temp_.path() / "missing.txt").string();
    // The input does not exist and the result is not looked at: the engine's line comes at the
    // start of the conversion.
    ConvertMessageFile(missing.c_str(), output.c_str(), options, nullptr);
    // The sink belongs to the whole process, and later tests must not inherit it.
    SetEngineLogSink(nullptr);
    EXPECT_THAT(LogText(), ::testing::HasSubstr(
                               std::string(kPrefix) +
                               "mailvane | mailvane: fault hook MAILVANE_FAIL_ATTACH_PASS set: the "
                               "attachment pass fails\n"));
}

TEST_F(LogFileTest, RotatesOnlyAboveTheLimit) {
    app::WriteLogLine("t", "make folder");
    // Exactly at the limit: the line is appended.
    test_support::WriteFile(LogPath(), std::string(app::kLogRotationBytes, 'x'));
    app::WriteLogLine("t", "appended");
    // 13 is the length of "t | appended" with its newline. The size is tested before the line is
    // added, so the file may pass the limit by one line.
    EXPECT_EQ(std::filesystem::file_size(LogPath()),
              app::kLogRotationBytes + std::string(kPrefix).size() + 13);
    EXPECT_FALSE(std::filesystem::exists(LogPath().string() + ".1"));

    // One byte above: moved to .1, replacing an older generation; the line starts a fresh log.
    test_support::WriteFile(LogPath(), std::string(app::kLogRotationBytes + 1, 'y'));
    test_support::WriteFile(LogPath().string() + ".1", "old generation");
    app::WriteLogLine("t", "fresh");
    EXPECT_EQ(LogText(), std::string(kPrefix) + "t | fresh\n");
    EXPECT_EQ(test_support::ReadFile(LogPath().string() + ".1"),
              std::string(app::kLogRotationBytes + 1, 'y'));
}

TEST_F(LogFileTest, CutsLongDetailsAtWholeCharacters) {
    // The limit is 1023 UTF-16 units. A character outside the BMP takes two: after 1022 letters it
    // would end at 1024 and is dropped, after 1021 it ends at 1023 and stays.
    struct Case {
        std::string details;
        std::string kept;
    } cases[] = {
        {std::string(1500, 'a'), std::string(1023, 'a')},
        // Two-byte characters are one unit each.
        {[] {
             std::string s;
             for (int i = 0; i < 1500; ++i) s += "\xC3\xA9";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 1023; ++i) s += "\xC3\xA9";
             return s;
         }()},
        // A character outside the BMP at units 1022-1023 would be split: it goes whole.
        {std::string(1022, 'b') + "\xF0\x9F\x98\x80" + std::string(400, 'c'),
         std::string(1022, 'b')},
        {std::string(1021, 'b') + "\xF0\x9F\x98\x80" + std::string(400, 'c'),
         std::string(1021, 'b') + "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(LogPath());
        app::LogEvent("cut", "%s", c.details.c_str());
        EXPECT_EQ(LogText(), std::string(kPrefix) + "cut | " + c.kept + "\n");
    }
}

TEST_F(LogFileTest, DoesNotFollowASymlinkedLog) {
    app::WriteLogLine("t", "make folder");
    std::filesystem::remove(LogPath());
    const auto target = temp_.path() / "target.txt";
    test_support::WriteFile(target, "untouched");
    std::filesystem::create_symlink(target, LogPath());
    app::WriteLogLine("t", "must not arrive");
    EXPECT_EQ(test_support::ReadFile(target), "untouched");
    // The line is dropped; the link is neither followed nor replaced by a new log.
    EXPECT_TRUE(std::filesystem::is_symlink(LogPath()));
}

TEST(LogProductName, IsTheProgramFileWithoutExtension) {
    // Only the last extension goes, and a leading dot starts a name, not an extension.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/converter", "converter"},
        {"/opt/x/converter.exe", "converter"},
        {"a.b.c", "a.b"},
        {"/opt/.hidden", ".hidden"},
        {"", ""},
    };
    for (const auto& [file, name] : cases) EXPECT_EQ(app::ProductNameFromProgramFile(file), name);
    EXPECT_STREQ(app::GetAppVersionText(), "1.7");
}

}  // namespace
