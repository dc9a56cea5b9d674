/*
 * Runs the output step on one small page and checks the files and error messages that come out.
 * The format number picks the path: 0 gives a PDF, 1 a copy of the HTML, 2 plain text. PDF cases
 * pass a fake renderer steered through environment variables, or an empty path where the missing
 * renderer is the point. The fixture writes the page into its own temporary folder before a test
 * body starts, so the outputs of different tests don't meet.
 */
#include "mail/engine/output_step.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnvironment;
using test_support::TempFolder;

const fs::path kFakeRenderer = fs::path(POSTREL_TEST_TOOLS_DIR) / "fake-renderer";

mail::OutputFormat Format(uint32_t format) { return mail::FormatOf(format); }

class OutputStepTest : public ::testing::Test {
protected:
    OutputStepTest() {
        test_support::WriteFile(page_,
                                "<html><head><title>T</title></head><body><p>Hi &amp; "
                                "bye</p></body></html>");
    }
    TempFolder tmp_;
    // Built from tmp_, so it has to stay declared after it; the constructor body then writes the
    // file.
    fs::path page_ = tmp_ / "index.html";
    std::string error_;
};

TEST_F(OutputStepTest, HtmlIsACopyOfThePage) {
    ASSERT_TRUE(mail::WriteOutput(page_, tmp_ / "out.html", Format(1), {}, error_));
    EXPECT_EQ(test_support::ReadFile(tmp_ / "out.html"), test_support::ReadFile(page_));
    // The parent folder is missing and isn't created on the way, so the call fails and sets
    // error_.
    EXPECT_FALSE(
        mail::WriteOutput(page_, tmp_ / "no-such-folder" / "out.html", Format(1), {}, error_));
    EXPECT_EQ(error_, "Cannot write HTML output.");
}

TEST_F(OutputStepTest, TextExport) {
    ASSERT_TRUE(mail::WriteOutput(page_, tmp_ / "out.txt", Format(2), {}, error_));
    EXPECT_EQ(test_support::ReadFile(tmp_ / "out.txt"), "Hi & bye\n");
    EXPECT_FALSE(mail::ExportText(tmp_ / "missing.html", tmp_ / "x.txt", error_));
    EXPECT_EQ(error_, "Cannot read HTML for text export.");
    EXPECT_FALSE(mail::ExportText(page_, tmp_ / "no-such-folder" / "x.txt", error_));
    EXPECT_EQ(error_, "Cannot write text file.");
}

TEST_F(OutputStepTest, PdfNeedsARenderer) {
    EXPECT_FALSE(mail::WriteOutput(page_, tmp_ / "out.pdf", Format(0), {}, error_));
    EXPECT_EQ(error_, "wkhtmltopdf path not configured.");
}

TEST_F(OutputStepTest, PageWithAnotherExtensionIsRenderedThroughACopyBesideIt) {
    fs::path job = tmp_ / "job";
    fs::create_directory(job);
    fs::path page = job / "page.xhtml";
    fs::copy_file(page_, page);
    fs::path args = tmp_ / "args.txt";
    ScopedEnvironment record("FAKE_ARGS_FILE", args.string());
    ScopedEnvironment pdf("FAKE_PDF_BYTES", "1000");
    ASSERT_TRUE(mail::WriteOutput(page, tmp_ / "out.pdf", Format(0), kFakeRenderer, error_))
        << error_;
    std::string recorded = test_support::ReadFile(args);
    // The renderer is handed the copy wkhtml_in.html in the page's own folder, not page.xhtml. The
    // newline ties the match to the end of the argument.
    EXPECT_NE(recorded.find((job / "wkhtml_in.html").string() + "\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(job / "wkhtml_in.html"));
    EXPECT_EQ(fs::file_size(tmp_ / "out.pdf"), 1000u);
}

TEST_F(OutputStepTest, LinkAtTheOutputPathIsReplacedNeverWrittenThrough) {
    ScopedEnvironment pdf("FAKE_PDF_BYTES", "1000");
    const fs::path victim = tmp_ / "victim";
    for (uint32_t format : {0u, 1u, 2u}) {
        const fs::path output = tmp_ / ("out" + std::to_string(format));
        // Written anew in each round, so damage done by one format can't carry over into the check
        // of the next.
        test_support::WriteFile(victim, "keep me");
        fs::create_symlink(victim, output);
        ASSERT_TRUE(mail::WriteOutput(page_, output, Format(format), kFakeRenderer, error_))
            << format << ": " << error_;
        EXPECT_EQ(test_support::ReadFile(victim), "keep me") << format;
        EXPECT_FALSE(fs::is_symlink(output)) << format;
        EXPECT_TRUE(fs::is_regular_file(output)) << format;
        EXPECT_GT(fs::file_size(output), 0u) << format;
    }
    // Nothing but the page, the victim and the three outputs: no new file is left over.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp_.path()), fs::directory_iterator()), 5);
}

}  // namespace
