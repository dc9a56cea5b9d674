// End-to-end conversions of one message through the engine's entries, with the real renderer and
// qpdf.

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <map>

#include "mail/engine/engine.h"
#include "mail/engine/output_paths.h"
#include "mail/engine/renderer_runner.h"
#include "mail/text/base64.h"
#include "tests/mail/engine/job_folders.h"
#include "tests/mail/engine/pdf_inspect.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using pdf_inspect::EmbeddedFiles;
using pdf_inspect::LinkUris;
using pdf_inspect::PageCount;
using test_support::ScopedEnvironment;
using test_support::TempFolder;

// A 1x1 PNG.
const std::string kPng = mail::Base64Decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg"
    "==");

// Builds 5000 bytes in a repeatable pattern: 0, 239, 222 and so on. 7919 is odd, so each run of
// 256 steps passes through all 256 byte values, including NUL, CR and LF. An attachment that was
// cut at a NUL or had its line ends changed would no longer compare equal.
std::string Binary() {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919) % 256));
    return bytes;
}

// The line break before the delimiter belongs to the delimiter, not to the file.
std::string Report() { return "Quarterly figures\r\nrow 1;2;3"; }

// The fixture's default message. Its outer multipart/mixed holds a multipart/related, with the
// HTML body and the logo it shows by cid, and then two attachments. data.bin travels as base64;
// report.csv has no transfer encoding, so its bytes stand in the message as they are. Sender and
// subject are encoded words, and the body carries a script element, because later tests look for
// the decoded names and for the script's absence.
std::string MessageText() {
    return "From: =?utf-8?B?SsO8cmdlbg==?= <j@x.de>\r\nTo: team@x.org\r\n"
           "Subject: =?utf-8?Q?Gr=C3=BC=C3=9Fe_aus_Berlin?=\r\n"
           "Date: Tue, 2 Mar 2021 09:05:07 -0500\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
           "--m\r\nContent-Type: multipart/related; boundary=\"r\"\r\n\r\n"
           "--r\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
           "<p>See the logo <img src=\"cid:logo@x\"> and the files.</p>"
           "<script>alert(1)</script>\r\n"
           "--r\r\nContent-Type: image/png\r\nContent-ID: <logo@x>\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" +
           mail::Base64Encode(kPng) +
           "\r\n--r--\r\n"
           "--m\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; "
           "filename=\"data.bin\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           mail::Base64Encode(Binary()) +
           "\r\n--m\r\nContent-Type: text/csv\r\nContent-Disposition: attachment; "
           "filename=\"report.csv\"\r\n\r\n" +
           Report() + "\r\n--m--\r\n";
}

// Runs qpdf through the shell and has the shell print the exit status after the output, so one
// string carries both. qpdf exits with 3 for warnings and 2 for errors, so a PDF that merely draws
// warnings does not pass either. The path is put in single quotes and must not contain one itself.
bool QpdfCheckPasses(const fs::path& pdf) {
    std::string out =
        test_support::CommandOutput("qpdf --check '" + pdf.string() + "' 2>&1; echo rc=$?");
    return out.find("rc=0") != std::string::npos;
}

// Lines the engine has logged during the current test. It is a global because the sink is a plain
// function pointer with no place for a fixture pointer; SetUp empties it so that a test does not
// match lines of the one before.
std::vector<std::string> g_log;
void CollectLog(const char*, const char* text) { g_log.push_back(text); }

// Gives each test its own temp folder, with TMPDIR pointing at it, so that the engine's work
// folders can be found and checked afterwards. Tests that need other input overwrite input_ before
// they convert.
class MessageConversionTest : public ::testing::Test {
protected:
    // The renderer check comes first, so a machine without it does no further setup. GoogleTest
    // still calls TearDown after a skip or a failure here, so TearDown has to cope with a sink
    // that was never installed.
    void SetUp() override {
        if (mail::LocateRenderer().empty()) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed");
        test_support::WriteFile(input_, MessageText());
        fs::create_directory(out_);
        g_log.clear();
        SetEngineLogSink(&CollectLog);
    }
    // Runs after the test body even when an ASSERT ended it early, and before the members are
    // destroyed, so tmp_ is still there to be searched. The leftover checks therefore apply to
    // failed conversions as well as to successful ones.
    void TearDown() override {
        SetEngineLogSink(nullptr);
        EXPECT_EQ(JobFoldersLeft(tmp_.path()), 0u) << "a job folder was left behind";
        EXPECT_FALSE(ProcessTempFolderLeft(tmp_.path())) << "the process folder was left behind";
    }
    // format is 0 for PDF, 1 for HTML and 2 for text; attachmentMode is 0 to embed, 1 to save and
    // link, and 2 to list names. A failure is recorded here with the engine's own message but does
    // not stop the test, so callers wrap the call in ASSERT_TRUE. Tests that expect an error call
    // the engine directly, since this would mark them as failed.
    bool Convert(uint32_t format, uint32_t attachmentMode, const fs::path& output) {
        ConversionOptions options;
        options.format = format;
        options.attachmentMode = attachmentMode;
        bool ok = ConvertMessageFile(input_.c_str(), output.c_str(), options, nullptr);
        if (!ok) ADD_FAILURE() << GetLastEngineError();
        return ok;
    }
    bool Logged(const std::string& part) {
        for (const auto& line : g_log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Members are initialised in the order of declaration: tmp_ has to stay first because the
    // three below are built from its path.
    TempFolder tmp_;
    ScopedEnvironment tmpdir_{"TMPDIR", tmp_.path().string()};
    fs::path input_ = tmp_ / "message.eml";
    fs::path out_ = tmp_ / "out";
};

TEST_F(MessageConversionTest, PdfWithEmbeddedAttachments) {
    fs::path pdf = out_ / "message.pdf";
    ASSERT_TRUE(Convert(0, 0, pdf));
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    auto files = EmbeddedFiles(pdf);
    // Two, not three: the logo is shown in the body and does not count as an attachment. The size
    // is asserted before the lookups because operator[] would add an empty entry for a name that
    // is absent.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files["data.bin"] == Binary());
    EXPECT_EQ(files["report.csv"], Report());
    EXPECT_FALSE(fs::exists(out_ / "message_attachments"));
    std::string text = test_support::CommandOutput("pdftotext '" + pdf.string() + "' -");
    // The literal is split after \x9F because the following e is a hex digit too and would be
    // taken into the escape.
    EXPECT_NE(text.find("Gr\xC3\xBC\xC3\x9F"
                        "e aus Berlin"),
              std::string::npos);
    EXPECT_TRUE(Logged("mailvane: attachments pass: mode=0 attachments=2"));
    EXPECT_TRUE(Logged(" ok in "));
}

TEST_F(MessageConversionTest, PdfWithAttachmentsSavedAndLinked) {
    fs::path pdf = out_ / "message.pdf";
    ASSERT_TRUE(Convert(0, 1, pdf));
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    EXPECT_TRUE(EmbeddedFiles(pdf).empty());
    EXPECT_EQ(test_support::ReadFile(out_ / "message_attachments" / "data.bin"), Binary());
    EXPECT_EQ(test_support::ReadFile(out_ / "message_attachments" / "report.csv"), Report());
    auto uris = LinkUris(pdf);
    // The link is relative to the PDF, so it still resolves when the PDF and its folder are moved
    // together.
    EXPECT_NE(std::find(uris.begin(), uris.end(), "./message_attachments/data.bin"), uris.end());
    EXPECT_NE(std::find(uris.begin(), uris.end(), "./message_attachments/report.csv"), uris.end());
}

TEST_F(MessageConversionTest, PdfWithNamesOnly) {
    fs::path pdf = out_ / "message.pdf";
    ASSERT_TRUE(Convert(0, 2, pdf));
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    EXPECT_TRUE(EmbeddedFiles(pdf).empty());
    EXPECT_FALSE(fs::exists(out_ / "message_attachments"));
    std::string text = test_support::CommandOutput("pdftotext '" + pdf.string() + "' -");
    EXPECT_NE(text.find("report.csv"), std::string::npos);
}

TEST_F(MessageConversionTest, FailedAttachmentPassStillDeliversTheMessage) {
    // Makes the attachment pass fail until the end of this test. Convert must still return true:
    // the PDF then falls back to listing the attachments by name, and the failure shows in the log
    // alone.
    ScopedEnvironment fail("MAILVANE_FAIL_ATTACH_PASS", "");
    fs::path pdf = out_ / "message.pdf";
    ASSERT_TRUE(Convert(0, 0, pdf));
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    EXPECT_TRUE(EmbeddedFiles(pdf).empty());
    EXPECT_TRUE(Logged("FAILED in"));
    std::string text = test_support::CommandOutput("pdftotext '" + pdf.string() + "' -");
    EXPECT_NE(text.find("report.csv"), std::string::npos);
    // The names-only page links nowhere: no attachment placeholder is left to click.
    for (const std::string& uri : pdf_inspect::LinkUris(pdf)) {
        EXPECT_EQ(uri.find(".invalid/"), std::string::npos) << uri;
    }
}

TEST_F(MessageConversionTest, HtmlOutputWithImagesAndSavedAttachments) {
    fs::path html = out_ / "message.html";
    // Mode 0 asks for embedding, yet for HTML output the attachments end up in a folder beside the
    // page with links to them, as the checks below expect.
    ASSERT_TRUE(Convert(1, 0, html));
    std::string page = test_support::ReadFile(html);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("cid:"), std::string::npos);
    EXPECT_NE(page.find("href=\"./message_attachments/data.bin\""), std::string::npos);
    EXPECT_EQ(test_support::ReadFile(out_ / "message_attachments" / "report.csv"), Report());
    // The inline image lies beside the output and the page points at it.
    size_t src = page.find("src=\"message_files/");
    ASSERT_NE(src, std::string::npos) << page;
    // src="message_files/ is 19 characters long, so the file name starts at src + 19 and runs to
    // the closing quote. With src at 100 and the quote at 130, the name is the 11 characters from
    // 119.
    std::string name = page.substr(src + 19, page.find('"', src + 19) - src - 19);
    EXPECT_EQ(test_support::ReadFile(out_ / "message_files" / name), kPng);
}

// A page with nothing to stage is written without a work folder: with a file where the
// process's temp folder would go, only the message with attachments cannot save them; its
// pictures are written from memory.
TEST_F(MessageConversionTest, HtmlWithNothingToStageNeedsNoWorkFolder) {
    // An ordinary file at this path keeps the engine from creating its process folder there.
    const fs::path blocker = ProcessTempFolder(tmp_.path());
    fs::create_directories(blocker.parent_path());
    test_support::WriteFile(blocker, "");
    ConversionOptions options;
    options.format = 1;
    // The attachments cannot be staged, but the conversion still succeeds and leaves no
    // attachments folder behind.
    ASSERT_TRUE(ConvertMessageFile(input_.c_str(), (out_ / "full.html").c_str(), options, nullptr))
        << GetLastEngineError();
    EXPECT_FALSE(fs::exists(out_ / "full_attachments"));
    EXPECT_TRUE(fs::is_directory(out_ / "full_files"));
    test_support::WriteFile(input_,
                            "From: a@x.org\r\nTo: b@x.org\r\nSubject: Plain\r\n\r\nJust text.\r\n");
    ASSERT_TRUE(ConvertMessageFile(input_.c_str(), (out_ / "plain.html").c_str(), options, nullptr))
        << GetLastEngineError();
    EXPECT_NE(test_support::ReadFile(out_ / "plain.html").find("Just text."), std::string::npos);
    // Has to go before TearDown, which checks that nothing is left of the process folder.
    fs::remove(blocker);
}

// Emoji and other symbols in the subject and the body are drawn, from the symbol font.
TEST_F(MessageConversionTest, PdfDrawsEmoji) {
    test_support::WriteFile(input_,
                            "From: a@x.org\r\nSubject: Party \xF0\x9F\x8E\x89\r\n"
                            "Content-Type: text/plain; charset=utf-8\r\n\r\n"
                            "Cheers \xF0\x9F\x98\x80\r\n");
    fs::path pdf = out_ / "message.pdf";
    ASSERT_TRUE(Convert(0, 2, pdf));
    const std::string fonts =
        test_support::CommandOutput("pdffonts '" + pdf.string() + "' 2>/dev/null");
    // A substring match, because an embedded subset font is listed with a prefix before its name.
    EXPECT_NE(fonts.find("Symbola"), std::string::npos) << fonts;
}

// A uuencoded attachment is listed with an estimate until its body has been decoded; the page
// of a conversion that saves it shows the decoded size.
TEST_F(MessageConversionTest, SavedAttachmentShowsItsDecodedSize) {
    test_support::WriteFile(input_,
                            "From: a@x.org\r\nSubject: notes\r\nMIME-Version: 1.0\r\n"
                            "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
                            "--m\r\nContent-Type: text/plain\r\n\r\nSee the notes.\r\n"
                            "--m\r\nContent-Type: text/plain; name=\"notes.txt\"\r\n"
                            "Content-Disposition: attachment; filename=\"notes.txt\"\r\n"
                            "Content-Transfer-Encoding: x-uuencode\r\n\r\n"
                            "begin 644 notes.txt\r\n"
                            "M4&]S=')E;\"!0;W-T<F5L(%!O<W1R96P@4&]S=')E;\"!0;W-T<F5L(%!O<W1R\r\n"
                            "M96P@4&]S=')E;\"!0;W-T<F5L(%!O<W1R96P@4&]S=')E;\"!0;W-T<F5L(%!O\r\n"
                            "*<W1R96P@;&%S=   \r\n`\r\nend\r\n--m--\r\n");
    fs::path html = out_ / "message.html";
    ASSERT_TRUE(Convert(1, 1, html));
    // The first character of a uuencoded line gives its length: M stands for 45 bytes and * for
    // 10, so the three lines make 45 + 45 + 10 = 100. The blanks that end the third line are part
    // of its data.
    EXPECT_EQ(fs::file_size(out_ / "message_attachments" / "notes.txt"), 100u);
    std::string page = test_support::ReadFile(html);
    // Compares the markup around the size as well, so a change to the style of the attachment list
    // has to be made here too.
    EXPECT_NE(page.find("notes.txt</a> <span style=\"color:#888;\">(100 B)</span>"),
              std::string::npos)
        << page;
}

TEST_F(MessageConversionTest, TextOutput) {
    fs::path txt = out_ / "message.txt";
    ASSERT_TRUE(Convert(2, 0, txt));
    std::string text = test_support::ReadFile(txt);
    EXPECT_NE(text.find("Subject: Gr\xC3\xBC\xC3\x9F"
                        "e aus Berlin"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("From: J\xC3\xBCrgen <j@x.de>"), std::string::npos);
    // The image between "logo" and "and" leaves no trace, and the blanks on both sides of it
    // collapse into one.
    EXPECT_NE(text.find("See the logo and the files."), std::string::npos);
    EXPECT_FALSE(fs::exists(out_ / "message_attachments"));
}

TEST_F(MessageConversionTest, BatchPerFile) {
    test_support::WriteFile(tmp_ / "second.final.eml",
                            "From: a@x.org\r\nSubject: two\r\n\r\nx\r\n");
    std::string first = input_.string(), second = (tmp_ / "second.final.eml").string();
    const char* paths[] = {first.c_str(), second.c_str()};
    ConversionOptions options;
    options.format = 2;
    ASSERT_TRUE(ConvertBatch(paths, 2, out_.c_str(), options, nullptr)) << GetLastEngineError();
    EXPECT_TRUE(fs::exists(out_ / "message.txt"));
    // Only the last extension is replaced, so second.final.eml keeps its inner dot.
    EXPECT_TRUE(fs::exists(out_ / "second.final.txt"));

    const char* withNull[] = {first.c_str(), nullptr, second.c_str()};
    // Left over from the first batch; it is removed so that its absence below shows that the entry
    // after the null was not converted.
    fs::remove(out_ / "second.final.txt");
    EXPECT_FALSE(ConvertBatch(withNull, 3, out_.c_str(), options, nullptr));
    EXPECT_STREQ(GetLastEngineError(), "Null path in batch.");
    EXPECT_FALSE(fs::exists(out_ / "second.final.txt"));
    EXPECT_FALSE(ConvertBatch(paths, 0, out_.c_str(), options, nullptr));
    EXPECT_STREQ(GetLastEngineError(), "Invalid batch arguments.");
    EXPECT_FALSE(ConvertMessageFile(nullptr, "x", options, nullptr));
    EXPECT_STREQ(GetLastEngineError(), "Invalid arguments.");
}

// A boundary that ends in a blank: its delimiter lines end in that blank, which transport padding
// rules must not cut off before the delimiter is compared.
const char kBlankBoundaryMessage[] =
    "From: a@example.com\r\nSubject: x\r\nContent-Type: multipart/mixed; boundary=\"b \"\r\n\r\n"
    "--b \r\nContent-Type: text/plain\r\n\r\nhello\r\n--b --\r\n";

// Converts in all nine pairs of format and mode onto a path that is already a symbolic link.
// Writing through the link would overwrite victim, so the output has to take the place of the link
// itself. The name differs in each round, for example f1m2.html, because create_symlink throws if
// the path exists.
TEST_F(MessageConversionTest, EveryOutputReplacesALinkAndLeavesNoFolderBehind) {
    const fs::path victim = tmp_ / "victim";
    const char* extensions[] = {".pdf", ".html", ".txt"};
    for (uint32_t format : {0u, 1u, 2u}) {
        for (uint32_t mode : {0u, 1u, 2u}) {
            const std::string name = "f" + std::to_string(format) + "m" + std::to_string(mode);
            const fs::path output = out_ / (name + extensions[format]);
            test_support::WriteFile(victim, "keep me");
            fs::create_symlink(victim, output);
            ASSERT_TRUE(Convert(format, mode, output)) << name;
            EXPECT_EQ(test_support::ReadFile(victim), "keep me") << name;
            EXPECT_FALSE(fs::is_symlink(output)) << name;
            EXPECT_GT(fs::file_size(output), 0u) << name;
            EXPECT_FALSE(ProcessTempFolderLeft(tmp_.path())) << name;
        }
    }
    for (const auto& entry : fs::directory_iterator(out_)) {
        // rfind with position 0 tests for a prefix: it returns 0 for a name that starts with
        // .mailvane- and npos for others such as f0m0.pdf.
        EXPECT_NE(entry.path().filename().string().rfind(".mailvane-", 0), 0u) << entry.path();
    }
}

TEST_F(MessageConversionTest, MissingRendererSettingIsAnError) {
    const std::string missing = (tmp_ / "no-renderer-here").string();
    // Set after SetUp has already found a renderer, so the error comes from this setting and not
    // from a missing installation. The engine must report the bad path rather than quietly use
    // another renderer.
    ScopedEnvironment setting("MAILVANE_WKHTMLTOPDF", missing);
    ConversionOptions options;
    const fs::path pdf = out_ / "message.pdf";
    EXPECT_FALSE(ConvertMessageFile(input_.c_str(), pdf.c_str(), options, nullptr));
    EXPECT_EQ(std::string(GetLastEngineError()),
              "MAILVANE_WKHTMLTOPDF names a file that does not exist: " + missing);
    EXPECT_FALSE(fs::exists(pdf));
    const char* paths[] = {input_.c_str()};
    // With this mode the batch is given the path of one PDF, where BatchPerFile passes a folder.
    // It must fail with the same message as the single conversion.
    options.outputMode = 1;
    EXPECT_FALSE(ConvertBatch(paths, 1, pdf.c_str(), options, nullptr));
    EXPECT_EQ(std::string(GetLastEngineError()),
              "MAILVANE_WKHTMLTOPDF names a file that does not exist: " + missing);
}

TEST_F(MessageConversionTest, BoundaryEndingInABlankConverts) {
    test_support::WriteFile(input_, kBlankBoundaryMessage);
    fs::path html = out_ / "message.html";
    ASSERT_TRUE(Convert(1, 0, html));
    EXPECT_NE(test_support::ReadFile(html).find("hello"), std::string::npos);
    fs::path pdf = out_ / "message.pdf";
    ASSERT_TRUE(Convert(0, 0, pdf));
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    EXPECT_TRUE(Logged("mailvane: message: parse=0"));
}

// Works on path strings alone and so does not use the fixture; it runs without a renderer too.
TEST(BuildOutputPath, NamesOutputsAfterTheirInput) {
    EXPECT_EQ(mail::BuildOutputPath("/out", "/in/Report.final.eml", 0), "/out/Report.final.pdf");
    EXPECT_EQ(mail::BuildOutputPath("/out/", "/in/Report.final.eml", 2), "/out/Report.final.txt");
    // A name that is nothing but an extension has it replaced, giving .pdf. std::filesystem would
    // treat .eml as a stem without extension, so replacing this with its stem() would give
    // .eml.pdf.
    EXPECT_EQ(mail::BuildOutputPath("/out", "/in/.eml", 0), "/out/.pdf");
    EXPECT_EQ(mail::BuildOutputPath("/out", "noext", 1), "/out/noext.html");
}

}  // namespace
