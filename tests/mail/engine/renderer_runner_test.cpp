/*
 * Drives the renderer wrapper with a fake renderer program that takes its orders from FAKE_*
 * environment variables: exit code, size of the PDF or other text to write, stderr volume, sleep
 * time, and a file in which to record its arguments. A test sets the variables first and then
 * calls Render or RunRenderer, which fill the fixture's result and error text. The assertions
 * compare exact error strings, so a change of wording in the wrapper has to be made here too. The
 * last test needs no fixture, since it checks only how the renderer's path is chosen.
 */
#include "mail/engine/renderer_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>

#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnvironment;
using test_support::TempFolder;

const fs::path kFakeRenderer = fs::path(POSTREL_TEST_TOOLS_DIR) / "fake-renderer";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class FakeRendererTest : public ::testing::Test {
protected:
    // The body runs after the default member initializers, so input_ already points into job_
    // here. Tests about a missing input therefore have to name another file.
    FakeRendererTest() { test_support::WriteFile(input_, "<p>page</p>"); }

    // Overwrites the shared result_ and error_, so a test that renders twice must check the first
    // outcome before the second call.
    bool Render(uint32_t limit = 120) {
        return mail::RenderHtmlToPdf(kFakeRenderer, input_, output_, limit, result_, error_);
    }

    // Must stay declared before input_ and output_: members are initialized in declaration order,
    // and both paths are built from job_.
    TempFolder job_;
    fs::path input_ = job_ / "index.html";
    fs::path output_ = job_ / "raw.pdf";
    mail::RendererRunResult result_;
    std::string error_;
};

struct SuccessCase {
    const char* name;
    int exitCode;
    // No value means that no PDF is asked for; a count of 0 would be a different case, as the
    // empty-file row of notPdfBytes shows.
    std::optional<int> pdfBytes;
    bool ok;
    // What the wrapper reports, which can differ from the child's own code: in the first row the
    // child ends with 1, but the run counts as a success and reports 0.
    uint32_t reportedExit;
    const char* error;
    // Bytes of text written in place of the PDF.
    std::optional<int> notPdfBytes = std::nullopt;
};

// With exit code 0 a PDF of 300 bytes is enough. With an error code the size matters as well:
// 40000 bytes turn code 1 into a success, while 300 bytes leave code 3 a failure. Content is
// judged apart from size, so 40000 bytes of plain text fail with either kind of exit. When both
// the exit code and the file are bad, the message names the exit code.
TEST_F(FakeRendererTest, SuccessRule) {
    constexpr const char* kNotPdf = "wkhtmltopdf wrote something that is not a PDF.";
    const SuccessCase cases[] = {
        {"error code but a real PDF", 1, 40000, true, 0, ""},
        {"clean exit, small PDF", 0, 300, true, 0, ""},
        {"clean exit, no PDF", 0, std::nullopt, false, 0, "PDF output was not created."},
        {"error code, small PDF", 3, 300, false, 3, "wkhtmltopdf exited with code 3."},
        {"error code, no PDF", 2, std::nullopt, false, 2, "wkhtmltopdf exited with code 2."},
        // Only a file that is a PDF counts as one.
        {"clean exit, empty file", 0, std::nullopt, false, 0, kNotPdf, 0},
        {"clean exit, large text file", 0, std::nullopt, false, 0, kNotPdf, 40000},
        {"error code, large text file", 1, std::nullopt, false, 1,
         "wkhtmltopdf exited with code 1.", 40000},
    };
    for (const auto& c : cases) {
        // The three settings live inside the loop body so that one row's values end before the
        // next row sets its own.
        ScopedEnvironment exitCode("FAKE_EXIT", std::to_string(c.exitCode));
        ScopedEnvironment pdf("FAKE_PDF_BYTES", c.pdfBytes
                                                    ? std::optional(std::to_string(*c.pdfBytes))
                                                    : std::nullopt);
        ScopedEnvironment notPdf("FAKE_NOT_PDF", c.notPdfBytes
                                                     ? std::optional(std::to_string(*c.notPdfBytes))
                                                     : std::nullopt);
        // Rows that succeed expect an empty text, which a message from an earlier row would spoil
        // if it were still there.
        error_.clear();
        EXPECT_EQ(Render(), c.ok) << c.name;
        EXPECT_EQ(result_.exitCode, c.reportedExit) << c.name;
        EXPECT_EQ(error_, c.error) << c.name;
        EXPECT_FALSE(result_.timedOut) << c.name;
    }
}

// Only the first 4096 bytes of stderr are kept, but the total is still counted: 6000 - 4096 =
// 1904, the number shown as suppressed in the message.
TEST_F(FakeRendererTest, ExitErrorKeepsTheStartOfStderrAndCountsTheRest) {
    ScopedEnvironment exitCode("FAKE_EXIT", "2");
    ScopedEnvironment noisy("FAKE_STDERR_BYTES", "6000");
    EXPECT_FALSE(Render());
    EXPECT_EQ(result_.output, std::string(4096, 'e'));
    EXPECT_EQ(result_.outputBytes, 6000u);
    EXPECT_EQ(error_, "wkhtmltopdf exited with code 2. Stderr: " + std::string(4096, 'e') +
                          " (+1904 bytes suppressed)");
}

// Eight million bytes are far more than a pipe holds. The wrapper has to go on reading after its
// 4096 bytes are full, or the child would block in a write, never produce its PDF and run into the
// 60 second limit.
TEST_F(FakeRendererTest, ChildWritingMegabytesToStderrDoesNotStall) {
    ScopedEnvironment noisy("FAKE_STDERR_BYTES", "8000000");
    ScopedEnvironment pdf("FAKE_PDF_BYTES", "2000");
    EXPECT_TRUE(Render(60)) << error_;
    EXPECT_EQ(result_.outputBytes, 8000000u);
    EXPECT_EQ(result_.output.size(), 4096u);
}

// The child would sleep for 30 seconds and the limit is 1. The bound of 10 seconds leaves room for
// a slow machine and still shows that the wrapper did not wait for the child to end by itself.
TEST_F(FakeRendererTest, TimeOutKillsTheRenderer) {
    ScopedEnvironment slow("FAKE_SLEEP", "30");
    ScopedEnvironment pdf("FAKE_PDF_BYTES", "2000");
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Render(1));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_TRUE(result_.timedOut);
    // A timed-out run reports exit code 1, so callers need timedOut to tell it from a renderer
    // that ended with 1.
    EXPECT_EQ(result_.exitCode, 1u);
    EXPECT_GE(result_.elapsedMs, 1000u);
    EXPECT_EQ(error_, "wkhtmltopdf timed out after 1 s on 1 document(s).");
    EXPECT_FALSE(fs::exists(output_));
}

TEST_F(FakeRendererTest, OutputLeftByAnEarlierRunNeverCounts) {
    // The fake renderer is given no PDF size and writes nothing, so these 50000 bytes could be the
    // only reason for a success. They have to be gone even though the run fails.
    test_support::WriteFile(output_, std::string(50000, 'o'));
    EXPECT_FALSE(Render());
    EXPECT_EQ(error_, "PDF output was not created.");
    EXPECT_FALSE(fs::exists(output_));

    // Something that cannot be removed stops the run before the renderer starts.
    fs::create_directory(output_);
    // The file inside matters: an empty directory could be deleted by a plain remove, a filled one
    // cannot.
    test_support::WriteFile(output_ / "inside", "x");
    EXPECT_FALSE(Render());
    EXPECT_EQ(error_, "Cannot remove old PDF output.");
}

// The recorded file has one argument per line and the working directory as its last line. Order
// counts, because the whole list is compared.
TEST_F(FakeRendererTest, CommandLineKeepsLocalFilesToTheInputFolder) {
    fs::path args = job_ / "args.txt";
    ScopedEnvironment record("FAKE_ARGS_FILE", args.string());
    ScopedEnvironment pdf("FAKE_PDF_BYTES", "1000");
    // Blank and quotes in the name show that the path reaches the child as one unchanged argument,
    // not split or unquoted on the way.
    fs::path second = job_ / "with blank \"and quote\".html";
    test_support::WriteFile(second, "<p>2</p>");
    ASSERT_TRUE(mail::RunRenderer(kFakeRenderer, {input_, second}, output_, 120, result_, error_))
        << error_;
    std::vector<std::string> lines = Lines(test_support::ReadFile(args));
    // The proxy is a port of the moment on the loopback address, refusing every connection.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[7], "--proxy");
    EXPECT_EQ(lines[8].rfind("http://127.0.0.1:", 0), 0u) << lines[8];
    // The port differs from run to run, so the option and its value at indexes 7 and 8 are checked
    // above and then cut out, leaving a list that can be compared as a whole.
    lines.erase(lines.begin() + 7, lines.begin() + 9);
    // No wait for scripts after loading, since none may run.
    std::vector<std::string> expected = {
        "--quiet", "--disable-javascript", "--javascript-delay", "0", "--disable-local-file-access",
        "--allow", job_.path().string(), "--load-error-handling", "ignore",
        "--load-media-error-handling", "ignore", input_.string(), second.string(), output_.string(),
        // the renderer runs in the folder of its first input
        job_.path().string()};
    EXPECT_EQ(lines, expected);
}

TEST_F(FakeRendererTest, RefusesBeforeStarting) {
    EXPECT_FALSE(
        mail::RenderHtmlToPdf(job_ / "missing-renderer", input_, output_, 120, result_, error_));
    EXPECT_EQ(error_, "wkhtmltopdf.exe not found.");
    EXPECT_FALSE(mail::RunRenderer(kFakeRenderer, {}, output_, 120, result_, error_));
    EXPECT_EQ(error_, "No HTML input for wkhtmltopdf.");
    EXPECT_FALSE(
        mail::RenderHtmlToPdf(kFakeRenderer, job_ / "gone.html", output_, 120, result_, error_));
    EXPECT_EQ(error_, "HTML input not found.");
    // The same existing file a thousand times passes the check for missing inputs, so the length
    // of the command line is what stops the run.
    std::vector<fs::path> many(1000, input_);
    EXPECT_FALSE(mail::RunRenderer(kFakeRenderer, many, output_, 120, result_, error_));
    EXPECT_EQ(error_, "wkhtmltopdf command line too long (too many chunks).");
    // This file exists, which gets it past the "not found" check; the failure comes only when the
    // system is asked to start it.
    fs::path notRunnable = job_ / "not-runnable";
    test_support::WriteFile(notRunnable, "");
    EXPECT_FALSE(mail::RenderHtmlToPdf(notRunnable, input_, output_, 120, result_, error_));
    EXPECT_EQ(error_, "CreateProcess failed for wkhtmltopdf.");
}

TEST(LocateRenderer, PrefersTheSettingThenFindsOneOnPath) {
    TempFolder bin;
    fs::path onPath = bin / "wkhtmltopdf";
    fs::copy_file(kFakeRenderer, onPath);
    // The search has to get past a relative entry and an empty one, between the two colons, before
    // it reaches the folder that holds the copy.
    ScopedEnvironment path("PATH", "relative/dir::" + bin.path().string());
    {
        ScopedEnvironment setting("MAILVANE_WKHTMLTOPDF", kFakeRenderer.string());
        EXPECT_EQ(mail::LocateRenderer(), kFakeRenderer);
    }
    {
        // A renderer named that is not there is an error, never the one on PATH in its place.
        const std::string missing = (bin / "does-not-exist").string();
        ScopedEnvironment setting("MAILVANE_WKHTMLTOPDF", missing);
        std::string error;
        EXPECT_EQ(mail::LocateRenderer(&error), fs::path());
        EXPECT_EQ(error, "MAILVANE_WKHTMLTOPDF names a file that does not exist: " + missing);
    }
    {
        // An empty setting counts as not set and falls through to PATH, unlike a name that points
        // to nothing.
        ScopedEnvironment setting("MAILVANE_WKHTMLTOPDF", "");
        EXPECT_EQ(mail::LocateRenderer(), onPath);
    }
    ScopedEnvironment setting("MAILVANE_WKHTMLTOPDF", std::nullopt);
    EXPECT_EQ(mail::LocateRenderer(), onPath);
}

}  // namespace
