/*
 * Checks how output paths are formed from an input message, a destination and the naming values,
 * and how the disk is consulted for them. OutputPathFor handles one file per message and
 * CombinedOutputPath a single merged file; both return a target holding either a path or, for a
 * refused name, a problem text. Most cases are tables that fill a NamingValues, call the function
 * and compare both fields. The remaining tests use a temporary folder to check existing entries,
 * free name variants and folder creation.
 */
#include "shell/output_naming.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using shell::CombinedOutputPath;
using shell::Destination;
using shell::NamingValues;
using shell::OutputPathFor;

// Sets the format alone; prefix, suffix, letter case and merged name keep their defaults until a
// test changes them.
NamingValues Naming(int32_t format) {
    NamingValues naming;
    naming.format = format;
    return naming;
}

// Creates the parent folders as well, so tests can name a nested file directly. An existing file
// is overwritten.
void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

TEST(OutputNaming, FormatExtension) {
    EXPECT_EQ(shell::FormatExtension(0), ".pdf");
    EXPECT_EQ(shell::FormatExtension(1), ".html");
    EXPECT_EQ(shell::FormatExtension(2), ".txt");
    // Numbers outside 0 to 2, on either side, fall back to PDF.
    EXPECT_EQ(shell::FormatExtension(3), ".pdf");
    EXPECT_EQ(shell::FormatExtension(-1), ".pdf");
}

TEST(OutputNaming, OutputPathForTable) {
    test_support::TempFolder temp;
    // Only a name at this point: the folder is never created, which the last check of this test
    // depends on.
    const fs::path out = temp.path() / "Out";
    struct Case {
        const char* what;
        fs::path input;
        bool nextToSource;
        bool structure;
        int32_t format;
        const char16_t* prefix;  // null: not used
        const char16_t* suffix;
        int32_t letterCase;
        fs::path expected;
    };
    // With structure on, the input's folders are repeated below the destination without the
    // leading slash, so "/mail/2020/a.eml" lands in Out/mail/2020. Only the last extension is
    // replaced, which keeps "Report.final" whole. Letter case 2 turns x + Ab + .html into XAB.HTML
    // but leaves the folder "Mail" alone. "/mail/x/../../etc" resolves to "/etc" before it is
    // appended, so the result stays below Out.
    const Case cases[] = {
        {"structure, HTML", "/mail/2020/a.eml", false, true, 1, nullptr, nullptr, 0,
         out / "mail/2020/a.html"},
        {"next to the source, PDF", "/mail/2020/a.eml", true, false, 0, nullptr, nullptr, 0,
         "/mail/2020/a.pdf"},
        {"flat", "/mail/2020/a.eml", false, false, 2, nullptr, nullptr, 0, out / "a.txt"},
        {"dotted name", "/m/Report.final.eml", false, false, 0, nullptr, nullptr, 0,
         out / "Report.final.pdf"},
        {"prefix and suffix", "/m/a.eml", false, false, 0, u"pre_", u"_suf", 0,
         out / "pre_a_suf.pdf"},
        {"upper case: file name only", "/Mail/Ab.eml", false, true, 1, u"x", nullptr, 2,
         out / "Mail/XAB.HTML"},
        {"lower case, not ASCII", "/m/ÄÖ.eml", false, false, 0, nullptr, nullptr, 1,
         out / "äö.pdf"},
        {"dot-dot in the input is resolved first", "/mail/x/../../etc/a.eml", false, true, 0,
         nullptr, nullptr, 0, out / "etc/a.pdf"},
        {"unused parts are not checked", "/m/a.eml", false, false, 0, nullptr, nullptr, 0,
         out / "a.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NamingValues naming = Naming(c.format);
        naming.letterCase = c.letterCase;
        // Null leaves the switch off, which differs from a part that is switched on but empty.
        if (c.prefix) {
            naming.usePrefix = true;
            naming.prefix = c.prefix;
        }
        if (c.suffix) {
            naming.useSuffix = true;
            naming.suffix = c.suffix;
        }
        // Next to the source, the destination folder is passed empty, so the expected path can
        // only come from the input.
        const shell::OutputTarget target = OutputPathFor(
            c.input, {c.nextToSource, c.nextToSource ? fs::path() : out}, c.structure, naming);
        EXPECT_EQ(target.path, c.expected);
        EXPECT_EQ(target.problem, "");
    }
    // Forming a path creates no folder.
    EXPECT_FALSE(fs::exists(out));
}

TEST(OutputNaming, NamePartsThatCouldLeaveTheFolderOrOverflowAreRefused) {
    // One character over the 255 bytes allowed for a file name, so the prefix is refused by
    // itself.
    const std::u16string longPart(256, u'x');
    // Short enough as a prefix, but 250 + 3 for "abc" + 4 for ".pdf" makes 257 bytes, so only the
    // check of the whole name catches it.
    const std::u16string nearlyLong(250, u'y');
    struct Case {
        const char* what;
        std::u16string prefix;
        std::u16string suffix;
        const char* problemStart;
    };
    const Case cases[] = {
        {"slash in the suffix", u"", u"/../../x", "Invalid output name suffix"},
        {"prefix dot-dot", u"..", u"", "Invalid output name prefix"},
        {"prefix dot", u".", u"", "Invalid output name prefix"},
        {"prefix with a folder", u"a/b", u"", "Invalid output name prefix"},
        {"prefix over 255 bytes", longPart, u"", "Invalid output name prefix"},
        {"whole name over 255 bytes", nearlyLong, u"", "Output file name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NamingValues naming = Naming(0);
        naming.usePrefix = true;
        naming.prefix = c.prefix;
        naming.useSuffix = true;
        naming.suffix = c.suffix;
        const auto target = OutputPathFor("/m/abc.eml", {false, "/out"}, false, naming);
        // A refused name must give no path at all, so a caller cannot write to a partly checked
        // one.
        EXPECT_TRUE(target.path.empty());
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the text and leaves its details open.
        EXPECT_EQ(target.problem.rfind(c.problemStart, 0), 0u) << target.problem;
    }
    const auto noDestination = OutputPathFor("/m/a.eml", {false, ""}, false, Naming(0));
    EXPECT_FALSE(noDestination.ok());
    EXPECT_FALSE(noDestination.problem.empty());
}

TEST(OutputNaming, CombinedOutputPathTable) {
    test_support::TempFolder temp;
    const fs::path out = temp.path();
    // An ordinary file, used further down as a destination that exists but is no folder.
    Touch(out / "a-file");
    struct Case {
        const char16_t* name;
        int32_t format;
        fs::path expected;  // empty: none
        bool problem;
    };
    // A known extension is swapped for the one of the format, so "all.pdf" as HTML becomes
    // "all.html". ".pdf" counts as a name without extension and gets one added. "all.PDF" already
    // fits the format, and its spelling is kept. Names with a folder part or made of dots alone
    // are refused.
    const Case cases[] = {
        {u"all.pdf", 1, out / "all.html", false},
        {u"report", 1, out / "report.html", false},
        {u".pdf", 1, out / ".pdf.html", false},
        {u"all.PDF", 0, out / "all.PDF", false},
        {u"", 2, out / "combined.txt", false},
        {u"", 0, out / "combined.pdf", false},
        {u"../all.pdf", 0, "", true},
        {u"/etc/all.pdf", 0, "", true},
        {u"..", 0, "", true},
        {u".", 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        NamingValues naming = Naming(c.format);
        naming.mergedName = c.name;
        const auto target = CombinedOutputPath({false, out}, {}, naming);
        EXPECT_EQ(target.path, c.expected);
        EXPECT_EQ(!target.problem.empty(), c.problem);
    }

    NamingValues longName = Naming(0);
    // 252 + 4 bytes make 256, one over the limit.
    longName.mergedName = std::u16string(252, u'n');  // fits, but not with ".pdf"
    EXPECT_FALSE(CombinedOutputPath({false, out}, {}, longName).problem.empty());

    // No destination folder: an empty path and no problem text.
    const NamingValues plain = Naming(0);
    for (const Destination& destination :
         {Destination{true, {}}, Destination{false, out / "missing"}, Destination{false, ""},
          Destination{false, out / "a-file"}}) {
        const auto target = CombinedOutputPath(destination, {}, plain);
        EXPECT_TRUE(target.path.empty());
        EXPECT_TRUE(target.problem.empty());
    }
    // Next to the source: the folder of the first listed message.
    fs::create_directories(out / "m1");
    const auto beside =
        CombinedOutputPath({true, {}}, {out / "m1" / "a.eml", out / "m2" / "b.eml"}, plain);
    EXPECT_EQ(beside.path, out / "m1" / "combined.pdf");
}

TEST(OutputNaming, AnyEntryAtThePathCountsAsExisting) {
    test_support::TempFolder temp;
    const fs::path dir = temp.path();
    Touch(dir / "file.pdf");
    Touch(dir / "locked.pdf");
    // With no permissions the file cannot be opened by an ordinary user, but its entry can still
    // be looked up. An existence check that opened the file would miss it.
    ASSERT_EQ(::chmod((dir / "locked.pdf").c_str(), 0), 0);
    fs::create_directories(dir / "folder.pdf");
    // The link's target does not exist, so a check that follows links would call the name free.
    // The link itself has to count.
    fs::create_symlink(dir / "nowhere", dir / "dangling.pdf");

    EXPECT_TRUE(shell::OutputFileExists(dir / "file.pdf"));
    EXPECT_TRUE(shell::OutputFileExists(dir / "locked.pdf"));
    EXPECT_TRUE(shell::OutputFileExists(dir / "folder.pdf"));
    EXPECT_TRUE(shell::OutputFileExists(dir / "dangling.pdf"));
    EXPECT_FALSE(shell::OutputFileExists(dir / "absent.pdf"));
    // A path below a regular file cannot exist; the failed lookup counts as absent and not as an
    // error.
    EXPECT_FALSE(shell::OutputFileExists(dir / "file.pdf" / "below.pdf"));
}

TEST(OutputNaming, UniqueOutputNameTakesTheFirstFreeVariant) {
    test_support::TempFolder temp;
    const fs::path dir = temp.path();
    Touch(dir / "a.pdf");
    Touch(dir / "a_new(1).pdf");
    // Counting starts at 1, and "a_new(1).pdf" is taken, so 2 is the first free number.
    EXPECT_EQ(shell::UniqueOutputName(dir / "a.pdf"), dir / "a_new(2).pdf");
    // The given name is not tried itself: even a free one gets the counter.
    EXPECT_EQ(shell::UniqueOutputName(dir / "free.pdf"), dir / "free_new(1).pdf");
    // A name with no room left for the counter has no free variant.
    EXPECT_EQ(shell::UniqueOutputName(dir / (std::string(250, 'x') + ".pdf")), fs::path());
}

TEST(OutputNaming, CreateFolderPath) {
    test_support::TempFolder temp;
    EXPECT_TRUE(shell::CreateFolderPath(temp.path() / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(temp.path() / "a" / "b" / "c"));
    // A folder that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(shell::CreateFolderPath(temp.path() / "a"));
    Touch(temp.path() / "file");
    EXPECT_FALSE(shell::CreateFolderPath(temp.path() / "file" / "below"));
    // An existing entry is enough only if it is a folder; a file of that name is a failure.
    EXPECT_FALSE(shell::CreateFolderPath(temp.path() / "file"));
}

TEST(OutputNaming, DestinationFromTheBoxText) {
    // The text is compared with the caption handed in, so the choice does not depend on a fixed
    // English wording. Any other text, as below, is taken as a folder path.
    const auto beside =
        Destination::FromText(u"Overwrite original files", u"Overwrite original files");
    EXPECT_TRUE(beside.nextToSource);
    const auto folder = Destination::FromText(u"/home/ann/Out", u"Overwrite original files");
    EXPECT_FALSE(folder.nextToSource);
    EXPECT_EQ(folder.folder, fs::path("/home/ann/Out"));
}

}  // namespace
