/*
 * Previews small .eml files and checks the page, the two path buffers and what stays on disk.
 * After a successful call the work folder belongs to the caller until CleanupWorkFolder; after a
 * failed one no job folder may be left. TMPDIR points into the test's own folder, so leftover job
 * folders can be counted there. The last test repeats one preview with a different memory
 * allocation failing each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "allocation_failures.h"
#include "mail/engine/engine.h"
#include "tests/mail/engine/job_folders.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnvironment;
using test_support::TempFolder;

class PreviewTest : public ::testing::Test {
protected:
    TempFolder tmp_;
    // Takes its value from tmp_, so it has to stay declared after it.
    ScopedEnvironment tmpdir_{"TMPDIR", tmp_.path().string()};
    char page_[4096] = {};
    char folder_[4096] = {};

    size_t JobFolderCount() const { return JobFoldersLeft(tmp_.path()); }
};

TEST_F(PreviewTest, BuildsASanitisedPageThatStaysUntilCleanup) {
    test_support::WriteFile(
        tmp_ / "m.eml",
        "From: a@x.org\r\nSubject: Hi\r\nContent-Type: text/html\r\n\r\n"
        "<p>Hello</p><script>alert(1)</script><img src=\"http://x.org/t.gif\">");
    ASSERT_TRUE(
        PreviewMessage((tmp_ / "m.eml").c_str(), page_, sizeof page_, folder_, sizeof folder_));
    fs::path page = page_;
    EXPECT_EQ(page, fs::path(folder_) / "index.html");
    std::string html = test_support::ReadFile(page);
    EXPECT_NE(html.find("Hello"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http://x.org/t.gif"), std::string::npos);
    CleanupWorkFolder(folder_);
    EXPECT_FALSE(fs::exists(folder_));
}

TEST_F(PreviewTest, RecoveredMessagesToo) {
    // The first line is no header field, so the text is shown as a recovered message, with its
    // script tag removed or made harmless text.
    test_support::WriteFile(tmp_ / "note.eml", "just a note\n<script>x</script>\n");
    ASSERT_TRUE(
        PreviewMessage((tmp_ / "note.eml").c_str(), page_, sizeof page_, folder_, sizeof folder_));
    std::string html = test_support::ReadFile(page_);
    EXPECT_NE(html.find("just a note"), std::string::npos);
    EXPECT_NE(html.find("Recovered message"), std::string::npos);
    CleanupWorkFolder(folder_);
}

TEST_F(PreviewTest, BoundaryEndingInABlank) {
    // The blank belongs to the quoted boundary, so the delimiter lines are "--b " and "--b --".
    test_support::WriteFile(tmp_ / "m.eml",
                            "From: a@example.com\r\nSubject: x\r\n"
                            "Content-Type: multipart/mixed; boundary=\"b \"\r\n\r\n"
                            "--b \r\nContent-Type: text/plain\r\n\r\nhello\r\n--b --\r\n");
    ASSERT_TRUE(
        PreviewMessage((tmp_ / "m.eml").c_str(), page_, sizeof page_, folder_, sizeof folder_));
    EXPECT_NE(test_support::ReadFile(page_).find("hello"), std::string::npos);
    CleanupWorkFolder(folder_);
}

TEST_F(PreviewTest, FailuresLeaveNothingBehind) {
    test_support::WriteFile(tmp_ / "m.eml", "From: a@x.org\r\n\r\nbody\r\n");
    // The name index.html alone has ten characters, so the page's path can't fit into eight bytes.
    char small[8] = {};
    EXPECT_FALSE(
        PreviewMessage((tmp_ / "m.eml").c_str(), small, sizeof small, folder_, sizeof folder_));
    EXPECT_EQ(small[0], '\0');
    // No file of this name is written: this is the case of an input that doesn't exist.
    EXPECT_FALSE(
        PreviewMessage((tmp_ / "empty.eml").c_str(), page_, sizeof page_, folder_, sizeof folder_));
    EXPECT_FALSE(PreviewMessage(nullptr, page_, sizeof page_, folder_, sizeof folder_));
    EXPECT_FALSE(PreviewMessage((tmp_ / "m.eml").c_str(), page_, 0, folder_, sizeof folder_));
    EXPECT_EQ(JobFolderCount(), 0u);
}

TEST_F(PreviewTest, AnExceptionFailsThePreviewAndLeavesNothingBehind) {
    const fs::path input = tmp_ / "m.eml";
    test_support::WriteFile(
        input,
        "From: Ann <a@x.org>\r\nSubject: Hi\r\nContent-Type: multipart/related; boundary=b\r\n"
        "\r\n--b\r\nContent-Type: text/html\r\n\r\n<p>Hello <img src=\"cid:i1\"></p>\r\n"
        "--b\r\nContent-Type: image/png\r\nContent-ID: <i1>\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\niVBORw0KGgo=\r\n--b--\r\n");
    allocation_failures::Start();
    ASSERT_TRUE(PreviewMessage(input.c_str(), page_, sizeof page_, folder_, sizeof folder_));
    const long allocations = allocation_failures::Stop();
    // The folder of the counting run has to go first, since the loop below expects a count of zero
    // after each round.
    CleanupWorkFolder(folder_);
    ASSERT_GT(allocations, 0);

    // Let one allocation fail at a time, spread over the whole call.
    const long step = std::max(1L, allocations / 300);
    for (long failAt = 0; failAt < allocations; failAt += step) {
        // Filled with 'x' so that a zero byte left from an earlier round can't pass for one the
        // failed call has written.
        std::fill(std::begin(page_), std::end(page_), 'x');
        std::fill(std::begin(folder_), std::end(folder_), 'x');
        bool previewed = false;
        allocation_failures::Start(failAt);
        try {
            previewed = PreviewMessage(input.c_str(), page_, sizeof page_, folder_, sizeof folder_);
        } catch (...) {
            // Stop comes before the failure message, because building that message allocates
            // memory too.
            allocation_failures::Stop();
            ADD_FAILURE() << "an exception left the preview at allocation " << failAt;
            break;
        }
        allocation_failures::Stop();
        // A failed allocation doesn't have to fail the preview. If it succeeds all the same, its
        // folder exists and is removed before the count.
        if (previewed) {
            CleanupWorkFolder(folder_);
        } else {
            EXPECT_EQ(page_[0], '\0') << failAt;
            EXPECT_EQ(folder_[0], '\0') << failAt;
        }
        EXPECT_EQ(JobFolderCount(), 0u) << failAt;
    }
}

}  // namespace
