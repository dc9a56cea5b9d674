/*
 * Checks what a crash report contains. BuildReportParts turns a ReportInput into an ordered list
 * of form parts: eight text fields first and, if diagnostics are allowed, the log and a choice of
 * dumps. ChooseReportDumps limits the dumps by number and age, a size limit drops those that do
 * not fit, and the file readers take a file whole or not at all. The fixture builds on
 * LogFolderTest because the report's own log line has to be predictable.
 */
#include "app/report/report_contents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/report/report_files.h"
#include "tests/app/log_fixture.h"

namespace {

using Paths = std::vector<std::filesystem::path>;

class ReportContents : public LogFolderTest {
protected:
    ReportContents() { app::GetLogFilePath(); }  // makes the folder

    // The note carries a line break and UTF-8 bytes, which must reach the form unchanged. The
    // order of the dumps is the caller's: newest first.
    app::ReportInput Input(bool diagnostics, Paths dumps) const {
        app::ReportInput input;
        input.sendDiagnostics = diagnostics;
        input.dumps = std::move(dumps);
        input.note = "It crashed\r\nwhen I pressed \xc3\xa9";
        input.email = "user@example.org";
        input.os = "Debian GNU/Linux 12 (bookworm) build 6.1.0 (x86_64)";
        input.hid = "0123abcd-0000-4000-8000-00000000beef";
        input.logFile = LogPath();
        return input;
    }

    std::filesystem::path Dump(const std::string& name, size_t size, char fill = 'D') const {
        const std::filesystem::path path = Folder() / name;
        test_support::WriteFile(path, std::string(size, fill));
        return path;
    }

    static std::vector<std::string> Names(const std::vector<platform::FormPart>& parts) {
        std::vector<std::string> names;
        for (const auto& part : parts) names.push_back(part.name);
        return names;
    }
    // The pointer refers into the given vector and is null if no part has the name.
    static const platform::FormPart* Find(const std::vector<platform::FormPart>& parts,
                                          const std::string& name) {
        for (const auto& part : parts) {
            if (part.name == name) return &part;
        }
        return nullptr;
    }
};

TEST(ReportDumpChoice, TheNewestThenTheThreeOldest) {
    const Paths six = {"D1", "D2", "D3", "D4", "D5", "D6"};
    struct Case {
        size_t count;
        Paths chosen;
    };
    // Paths are given newest first. Up to four are all taken; with five, D1 is the newest and D3
    // to D5 are the three oldest, so D2 is left out.
    for (const Case& c : std::vector<Case>{
             {0, {}},
             {1, {"D1"}},
             {4, {"D1", "D2", "D3", "D4"}},
             {5, {"D1", "D3", "D4", "D5"}},
             {6, {"D1", "D4", "D5", "D6"}},
         }) {
        EXPECT_EQ(app::ChooseReportDumps(Paths(six.begin(), six.begin() + c.count)), c.chosen)
            << c.count;
    }
}

TEST_F(ReportContents, WithoutDiagnosticsOnlyTheFieldsGoAndNothingIsLogged) {
    test_support::WriteFile(LogPath(), "earlier line\n");
    // Despite its name this is the input, not the parts. It lists a dump that exists, and still
    // dumps_found must be "0" and the log must stay as it was.
    const auto parts = ReportContents::Input(false, {Dump("crash-20270105-140309.dmp", 10)});
    const std::vector<platform::FormPart> form = app::BuildReportParts(parts);
    EXPECT_EQ(Names(form), (std::vector<std::string>{"product", "sku", "version", "os", "hid",
                                                     "note", "email", "dumps_found"}));
    const std::vector<std::string> values = {"Postrel", "converter", "1.7",       parts.os,
                                             parts.hid, parts.note,  parts.email, "0"};
    for (size_t i = 0; i < form.size(); ++i) {
        EXPECT_EQ(form[i].value, values[i]) << form[i].name;
        EXPECT_EQ(form[i].fileName, "") << form[i].name;
        EXPECT_EQ(form[i].contentType, "") << form[i].name;
    }
    EXPECT_EQ(LogText(), "earlier line\n");
}

TEST_F(ReportContents, WithDiagnosticsTheLogAndTheChosenDumpsFollowTheFields) {
    test_support::WriteFile(LogPath(), "earlier line\n");
    Paths dumps;
    // Counts down so that the newest date comes first. Size and fill differ in each file, so a
    // part with the wrong dump's bytes is noticed.
    for (int i = 6; i >= 1; --i) {
        dumps.push_back(Dump("crash-2027010" + std::to_string(i) + "-000000.dmp", 100 + i,
                             static_cast<char>('0' + i)));
    }
    const std::vector<platform::FormPart> form = app::BuildReportParts(Input(true, dumps));
    EXPECT_EQ(Names(form),
              (std::vector<std::string>{"product", "sku", "version", "os", "hid", "note", "email",
                                        "dumps_found", "log", "dump", "dump2", "dump3", "dump4"}));
    EXPECT_EQ(Find(form, "dumps_found")->value, "6");
    const platform::FormPart& log = *Find(form, "log");
    EXPECT_EQ(log.fileName, "corvalent.log");
    EXPECT_EQ(log.contentType, "text/plain");
    // The "report" line is written before the log is read, so it travels with it.
    EXPECT_EQ(log.bytes, "earlier line\n2026-03-02 09:05:03 | converter 1.7 | report | os=" +
                             std::string("Debian GNU/Linux 12 (bookworm) build 6.1.0 (x86_64)") +
                             " dumps=6\n");
    const std::vector<size_t> sent = {0, 3, 4, 5};  // newest, then the three oldest
    for (size_t i = 0; i < sent.size(); ++i) {
        // Eight fields and the log come first, so the dumps start at index 9.
        const platform::FormPart& dump = form[9 + i];
        EXPECT_EQ(dump.fileName, dumps[sent[i]].filename().string());
        EXPECT_EQ(dump.contentType, "application/octet-stream");
        EXPECT_EQ(dump.bytes, test_support::ReadFile(dumps[sent[i]]));
    }
}

TEST_F(ReportContents, DumpsOutsideTheLimitsAreLeftOut) {
    // Not 0, which is a real case here: an empty file.
    constexpr long kMissing = -1;
    const long max = static_cast<long>(app::kMaxReportDumpBytes);
    struct Case {
        const char* what;
        std::vector<long> dumps;   // sizes, kMissing for a listed dump that is gone
        std::vector<size_t> sent;  // which of them go, in order
    };
    // The limit counts for all dumps together. Two of 30 MB pass it, so the second stays behind;
    // max - 10 and 10 reach it exactly, and one more byte does not fit. A dump that is too large
    // is skipped without using up room, and the next one is still tried. With at most three dumps
    // a case, the limit of four plays no part.
    for (const Case& c : std::vector<Case>{
             {"two 30 MB dumps", {30L << 20, 30L << 20}, {0}},
             {"one at the limit", {max, 5}, {0}},
             {"one over the limit", {max + 1, 5}, {1}},
             {"missing and empty ones", {kMissing, 0, 7}, {2}},
             {"all together at the limit", {max - 10, 10, 1}, {0, 1}},
         }) {
        Paths dumps;
        for (size_t i = 0; i < c.dumps.size(); ++i) {
            const std::string name = "crash-2027010" + std::to_string(i + 1) + "-000000.dmp";
            if (c.dumps[i] == kMissing) {
                dumps.push_back(Folder() / name);
            } else {
                dumps.push_back(Dump(name, static_cast<size_t>(c.dumps[i])));
            }
        }
        const std::vector<platform::FormPart> form = app::BuildReportParts(Input(true, dumps));
        // Counts the dumps listed, also those that are missing or not sent.
        EXPECT_EQ(Find(form, "dumps_found")->value, std::to_string(dumps.size())) << c.what;
        std::vector<std::string> sent;
        for (const auto& part : form) {
            // dumps_found starts with "dump" too but is a text field.
            if (part.name.starts_with("dump") && part.name != "dumps_found") {
                sent.push_back(part.fileName);
            }
        }
        std::vector<std::string> expected;
        for (size_t index : c.sent) expected.push_back(dumps[index].filename().string());
        EXPECT_EQ(sent, expected) << c.what;
        // The cases share file names, and one of them needs its first file to be absent. remove
        // does not throw for a path that is already gone.
        for (const std::filesystem::path& dump : dumps) std::filesystem::remove(dump);
    }
}

TEST(ReportFiles, ReadOnlyRegularFilesOfOneByteToTheLimit) {
    test_support::TempFolder folder;
    test_support::WriteFile(folder / "ten", "0123456789");
    test_support::WriteFile(folder / "empty", "");
    // The target itself can be read within the limit, so the refusal is due to the link.
    std::filesystem::create_symlink(folder / "ten", folder / "link");
    struct Case {
        const char* name;
        uint64_t limit;
        bool read;
    };
    for (const Case& c : std::vector<Case>{{"ten", 10, true},
                                           {"ten", 9, false},
                                           {"empty", 10, false},
                                           {"link", 10, false},
                                           {"missing", 10, false},
                                           {".", 10, false}}) {
        // A failed read must also clear the string, so that no earlier bytes are taken for the
        // file's.
        std::string bytes = "stale";
        EXPECT_EQ(app::ReadWholeFileLimited(folder / c.name, bytes, c.limit), c.read) << c.name;
        EXPECT_EQ(bytes, c.read ? "0123456789" : "") << c.name;
    }
    // The log is taken whole up to its limit and not at all beyond it.
    test_support::WriteFile(folder / "corvalent.log", std::string(app::kMaxReportLogBytes, 'L'));
    std::string log;
    EXPECT_TRUE(app::ReadLogFileLimited(folder / "corvalent.log", log, app::kMaxReportLogBytes));
    EXPECT_EQ(log.size(), app::kMaxReportLogBytes);
    test_support::WriteFile(folder / "corvalent.log",
                            std::string(app::kMaxReportLogBytes + 1, 'L'));
    EXPECT_FALSE(app::ReadLogFileLimited(folder / "corvalent.log", log, app::kMaxReportLogBytes));
}

}  // namespace
