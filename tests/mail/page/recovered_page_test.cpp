/*
 * Writes small messages to a temporary folder, turns them into HTML and searches the result for
 * pieces of text. BuildRecoveredPage writes a page to disk and reports its path in location.page,
 * so the tests read that file back; BuildRecoveredFragment fills a string instead. Both report
 * failure through their return value, and the page builder also gives a text in error. The checks
 * cover escaping, sanitising, the header rows and the attachment list.
 */
#include "mail/page/recovered_page.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

using test_support::TempFolder;

TEST(RecoveredPage, PlainTextShowsAllOfItsText) {
    TempFolder tmp;
    test_support::WriteFile(tmp / "note.eml", "Dear Bob,\nsee you at 5 <tomorrow> & bring x\n");
    mail::PageLocation location;
    std::string error;
    ASSERT_TRUE(mail::BuildRecoveredPage(tmp / "note.eml", tmp.path(), false, location, error))
        << error;
    EXPECT_EQ(location.page, tmp / "index.html");
    std::string page = test_support::ReadFile(location.page);
    EXPECT_EQ(page.rfind("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title></title>", 0),
              0u);
    // The text has no header fields, so the header table is written without rows rather than left
    // out.
    EXPECT_NE(page.find("<table class=\"hdr\"></table>"), std::string::npos);
    EXPECT_NE(page.find("Dear Bob,"), std::string::npos);
    // Unescaped, the word in angle brackets would be taken for a tag and vanish from the displayed
    // page.
    EXPECT_NE(page.find("see you at 5 &lt;tomorrow&gt; &amp; bring x"), std::string::npos);
    EXPECT_NE(page.find("<div class=\"att\"><em>Recovered message: this email"), std::string::npos);
    // The notice is the last thing in the body, so this also shows that the page was written to
    // its end.
    EXPECT_TRUE(page.ends_with("</em></div></body></html>"));
}

TEST(RecoveredPage, HeadersFoundAndSanitisedBody) {
    TempFolder tmp;
    test_support::WriteFile(
        tmp / "m.eml",
        "Subject: =?utf-8?B?SsO8cmdlbg==?= <news>\r\nTo: bob@x.org\r\n"
        "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
        "--b\r\nContent-Type: text/html\r\n\r\n<p "
        "onclick=\"x()\">Hi</p><script>alert(1)</script>\r\n"
        "--b\r\nContent-Type: application/pdf\r\nContent-Disposition: attachment; "
        "filename=\"a<b>.pdf\"\r\n\r\nPDF\r\n--b--\r\n");
    mail::PageLocation location;
    std::string error;
    ASSERT_TRUE(mail::BuildRecoveredPage(tmp / "m.eml", tmp.path(), true, location, error));
    std::string page = test_support::ReadFile(location.page);
    EXPECT_NE(page.find("<title>J\xC3\xBCrgen &lt;news&gt;</title>"), std::string::npos);
    // The message has no From field, and an absent field gets no row at all, not an empty one.
    EXPECT_EQ(page.find("<td class=\"lbl\">From</td>"), std::string::npos);
    EXPECT_NE(page.find("<tr><td class=\"lbl\">To</td><td>bob@x.org</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("Hi"), std::string::npos);
    // The search covers the whole page, so the page's own markup must not hold a script either.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("onclick"), std::string::npos);
    EXPECT_NE(page.find("<li>a&lt;b&gt;.pdf</li>"), std::string::npos);

    std::string fragment;
    ASSERT_TRUE(mail::BuildRecoveredFragment(tmp / "m.eml", fragment));
    EXPECT_EQ(fragment.rfind("<table class=\"hdr\">", 0), 0u);
}

// A From field the tolerant reader misses is shown as the file list reads it; fields with
// blanks before their colon are read as fields.
TEST(RecoveredPage, FromRowTakesTheFileListsSenderWhenItsOwnIsEmpty) {
    // The three ways to hide the sender are a blank before the field name, a UTF-8 byte order mark
    // in front of it, and blanks before the colon below an indented first line.
    const std::pair<const char*, const char*> cases[] = {
        {" From: Ann <ann@x.org>\r\nSubject: hi\r\n\r\nbody\r\n", "Ann &lt;ann@x.org&gt;"},
        {"\xEF\xBB\xBF"
         "From: ann@x.org\r\nSubject: hi\r\n\r\nbody\r\n",
         "&lt;ann@x.org&gt;"},
        {" Subject: hi\r\nFrom  : Ann <ann@x.org>\r\n\r\nbody\r\n", "Ann &lt;ann@x.org&gt;"},
    };
    TempFolder tmp;
    for (const auto& [message, from] : cases) {
        test_support::WriteFile(tmp / "m.eml", message);
        std::string fragment;
        ASSERT_TRUE(mail::BuildRecoveredFragment(tmp / "m.eml", fragment));
        // The trailing angle bracket is the start of the closing cell tag, so extra text after the
        // address fails the check.
        EXPECT_NE(fragment.find(std::string("<td class=\"lbl\">From</td><td>") + from + "<"),
                  std::string::npos)
            << fragment;
    }
}

TEST(RecoveredPage, UnreadableFiles) {
    TempFolder tmp;
    test_support::WriteFile(tmp / "empty.eml", "");
    mail::PageLocation location;
    std::string error;
    // An empty file fails like an unreadable one, and no page is left behind for it.
    EXPECT_FALSE(mail::BuildRecoveredPage(tmp / "empty.eml", tmp.path(), false, location, error));
    EXPECT_EQ(error, "Cannot read EML file.");
    EXPECT_FALSE(std::filesystem::exists(tmp / "index.html"));
    std::string fragment;
    EXPECT_FALSE(mail::BuildRecoveredFragment(tmp / "missing.eml", fragment));
}

}  // namespace
