/*
 * Builds whole pages from messages written as strings and checks the index.html that is left in a
 * work folder. The fixture's Page method does the common path: it loads the text, builds the page,
 * checks where the page was put and returns its content. The tests then search that content for
 * header rows, body text, picture addresses and the attachment list. Fixture members are new for
 * each test but shared by repeated Page calls within one, which matters in the tests that loop
 * over several messages.
 */
#include "mail/page/message_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/message/message_loader.h"
#include "tests/test_support.h"

namespace {

using test_support::TempFolder;

class MessagePageTest : public ::testing::Test {
protected:
    // Loads the text into loaded_ and returns the finished page. The options are taken by value
    // because the message text and the extra text parts are set here, whatever the caller passed
    // for them.
    std::string Page(const std::string& text, mail::PageOptions options = {}) {
        EXPECT_TRUE(mail::LoadMessageText(text, loaded_)) << loaded_.error;
        // The options hold only a pointer, so the text has to outlive the build; it does, being
        // part of the member loaded_.
        options.messageText = &loaded_.text;
        options.extraTextParts = true;
        mail::PageLocation location;
        std::string error;
        EXPECT_TRUE(mail::BuildMessagePage(loaded_, job_.path(), options, location, error))
            << error;
        EXPECT_EQ(location.page, job_ / "index.html");
        EXPECT_EQ(location.folder, job_.path());
        return test_support::ReadFile(job_ / "index.html");
    }
    TempFolder job_;
    // Kept as a member so that a test can look at how the message was loaded after Page has
    // returned.
    mail::LoadedMessage loaded_;
};

TEST_F(MessagePageTest, PlainMessage) {
    std::string page = Page(
        "From: \"Doe, Jane\" <jane@x.org>\r\nTo: bob@x.org\r\nSubject: Q3 <draft> & \"notes\" "
        "'x'\r\n"
        "Date: Tue, 2 Mar 2021 09:05:07 -0500\r\n\r\nHello <Bob>\r\n");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the page begins with this text.
    EXPECT_EQ(
        page.rfind("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Q3 &lt;draft&gt; "
                   "&amp; &quot;notes&quot; 'x'</title><style>",
                   0),
        0u);
    // The rows come in a fixed order, From, Date, To, Subject, although the message has Date last.
    // The date is written out afresh, so "2 Mar" becomes "02 Mar", and an address without a name
    // is shown in angle brackets.
    EXPECT_NE(page.find("</style></head><body><table class=\"hdr\"><tr><td class=\"lbl\">From</td>"
                        "<td>Doe, Jane &lt;jane@x.org&gt;</td></tr><tr><td class=\"lbl\">Date</td>"
                        "<td>Tue, 02 Mar 2021 09:05:07 -0500</td></tr><tr><td class=\"lbl\">To</td>"
                        "<td>&lt;bob@x.org&gt;</td></tr><tr><td class=\"lbl\">Subject</td><td>Q3 "
                        "&lt;draft&gt; &amp; &quot;notes&quot; 'x'</td></tr></table>"
                        "<div class=\"body\">"),
              std::string::npos);
    EXPECT_NE(page.find("Hello &lt;Bob&gt;"), std::string::npos);
    EXPECT_EQ(page.find("lbl\">Cc<"), std::string::npos);
    EXPECT_TRUE(page.ends_with("</div></body></html>"));
    // Without inline pictures there is no assets folder.
    EXPECT_FALSE(std::filesystem::exists(job_ / "assets"));
}

// Subject and To keep their rows even when they are empty, whereas the Date row is left out when
// the message has no date. The Cc row appears here because the message has that field; the plain
// message above has none and gets no such row.
TEST_F(MessagePageTest, NoSubjectNoDate) {
    std::string page = Page("From: a@x.org\r\nCc: c@x.org\r\n\r\nbody\r\n");
    EXPECT_NE(page.find("<title></title>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"lbl\">Subject</td><td></td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"lbl\">To</td><td></td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"lbl\">Cc</td><td>&lt;c@x.org&gt;</td>"), std::string::npos);
    EXPECT_EQ(page.find("lbl\">Date<"), std::string::npos);
}

TEST_F(MessagePageTest, RelatedHtmlWithAttachments) {
    // The HTML and its picture sit in a related part inside the mixed one, next to two
    // attachments, so both the body and the attachment list have to be found across nested levels.
    std::string page = Page(
        "From: a@x.org\r\nSubject: news\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
        "--m\r\nContent-Type: multipart/related; boundary=\"r\"\r\n\r\n"
        "--r\r\nContent-Type: text/html; charset=iso-8859-1\r\n\r\n"
        "<p>Caf\xE9 <img src=\"cid:logo@x\"></p>\r\n"
        "--r\r\nContent-Type: image/png\r\nContent-ID: <logo@x>\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\niVBORw0KGgo=\r\n--r--\r\n"
        "--m\r\nContent-Type: application/pdf\r\nContent-Disposition: attachment; "
        "filename=\"report.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\nJVBERi0=\r\n"
        "--m\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; filename=\"notes.txt\""
        "\r\n\r\nsome notes\r\n--m--\r\n");
    // The byte E9 of the ISO-8859-1 part must arrive as the two UTF-8 bytes C3 A9, since the page
    // declares UTF-8.
    EXPECT_NE(page.find("Caf\xC3\xA9"), std::string::npos);
    EXPECT_EQ(page.find("cid:logo@x"), std::string::npos);
    EXPECT_NE(page.find("<strong>Attachments:</strong>"), std::string::npos);
    EXPECT_NE(page.find("report.pdf <span"), std::string::npos);
    EXPECT_NE(page.find("notes.txt <span"), std::string::npos);
    EXPECT_EQ(page.find(">logo"), std::string::npos);       // the inline image is no attachment
    EXPECT_EQ(page.find("some notes"), std::string::npos);  // the attached text is no body
    EXPECT_FALSE(std::filesystem::is_empty(job_ / "assets"));
}

// Header fields in the obsolete syntax are read as fields, not shown as body text.
TEST_F(MessagePageTest, ObsoleteHeaderSyntax) {
    // The from and subject values are compared with the page, so they are written as escaped HTML.
    struct Case {
        const char* name;
        const char* message;
        const char* from;
        const char* subject;
        std::vector<std::string> bodyLines;
    };
    // Unfolding drops the line breaks and keeps the white space. In the second row "Re: TEST" is
    // followed by a line with a blank, a line with a tab and a line that starts with a blank,
    // which gives "Re: TEST \t " before the decoded word. In the third row the indented line after
    // the blanks is followed by more text instead of an empty line, and it is body text. In the
    // last row "Total   : 5" looks like a field with blanks before its colon, but it comes after a
    // line of blanks and stays in the body.
    const Case cases[] = {
        {"blanks before the colon",
         "From : Ann <ann@x.org>\r\nTo    : bob@x.org\r\nSubject     : Saying Hello\r\n"
         "Date\t: Fri, 21 Nov 1997 09:55:06 -0600\r\n\r\nHi Bob\r\n",
         "Ann &lt;ann@x.org&gt;",
         "Saying Hello",
         {"Hi Bob"}},
        {"folding after a line of white space, the last field",
         "From: ann@x.org\r\nTo: bob@x.org\r\nSubject: Re: TEST\r\n \r\n\t\r\n"
         " =?UTF-8?B?44OG44K544OI?=\r\n\r\nHi Bob\r\n",
         "&lt;ann@x.org&gt;",
         "Re: TEST \t \xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88",
         {"Hi Bob"}},
        {"an indented paragraph after a line of blanks is the body",
         "From: ann@x.org\r\nTo: bob@x.org\r\nSubject: Saying Hello\r\n   \r\n"
         "   Hi Bob\r\nsee you\r\n",
         "&lt;ann@x.org&gt;",
         "Saying Hello",
         {"Hi Bob"}},
        {"blanks before the colon after an mbox separator and a damaged line",
         "From ann@x.org Fri Nov 21 09:55:06 1997\r\nFrom : Ann <ann@x.org>\r\n"
         "X broken line\r\nSubject  : Saying Hello\r\nTo: bob@x.org\r\n\r\nHi Bob\r\n",
         "Ann &lt;ann@x.org&gt;",
         "Saying Hello",
         {"Hi Bob"}},
        {"blanks before the colon in the body after a line of blanks",
         "From: a@x.org\r\nSubject: s\r\n   \r\nTotal   : 5\r\nPrice  : 3\r\n\r\nmore",
         "&lt;a@x.org&gt;",
         "s",
         {"Total   : 5", "Price  : 3", "more"}},
    };
    // The rows share loaded_ and job_, so each Page call must fully replace the previous message
    // and its index.html.
    for (const Case& c : cases) {
        std::string page = Page(c.message);
        // The "<" after the value marks the end of the cell, so surplus text behind the sender
        // also fails the check.
        EXPECT_NE(page.find(std::string("From</td><td>") + c.from + "<"), std::string::npos)
            << c.name << "\n"
            << page;
        EXPECT_NE(page.find(std::string("Subject</td><td>") + c.subject + "<"), std::string::npos)
            << c.name << "\n"
            << page;
        // The later searches start here, so the header table cannot satisfy them. The opening pre
        // tag also shows that the body was built as plain text.
        const size_t body = page.find("<div class=\"body\"><pre");
        ASSERT_NE(body, std::string::npos) << c.name;
        // A field that was taken for text would show up in the body under its name.
        EXPECT_EQ(page.find("Subject", body), std::string::npos) << c.name;
        for (const std::string& line : c.bodyLines) {
            EXPECT_NE(page.find(line, body), std::string::npos) << c.name << ": " << line;
        }
    }
}

// A first line the repair drops takes the From field with it; the row shows the sender as the
// file list reads it.
TEST_F(MessagePageTest, FromRowTakesTheFileListsSenderWhenItsOwnIsEmpty) {
    // The byte order mark in front of "From:" keeps the first line from being read as a field.
    std::string page = Page(
        "\xEF\xBB\xBF"
        "From: Ann <ann@x.org>\r\nTo: bob@x.org\r\nSubject: hi\r\n\r\nbody\r\n");
    // Makes sure the text really went through the repair, as the row below would prove little
    // otherwise.
    EXPECT_EQ(loaded_.mode, mail::kRepaired);
    EXPECT_NE(page.find("From</td><td>Ann &lt;ann@x.org&gt;<"), std::string::npos) << page;
}

TEST_F(MessagePageTest, InlinePictureShownWhenTheFirstLineHoldsOnlyBlanks) {
    // The Content-ID without angle brackets, as some writers send it.
    const std::string related =
        "From: a@x.org\r\nSubject: logo\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/related; boundary=\"r\"\r\n\r\n"
        "--r\r\nContent-Type: text/html\r\n\r\n<p>see <img src=\"cid:logo@x\"></p>\r\n"
        "--r\r\nContent-Type: image/png\r\nContent-ID: logo@x\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\niVBORw0KGgo=\r\n--r--\r\n";
    // The same message with bare line feeds. A lead put in front of it keeps its own CRLF, so
    // those texts have mixed line ends.
    std::string bareLineFeeds;
    for (char c : related) {
        if (c != '\r') bareLineFeeds.push_back(c);
    }
    // After a damaged header line, the repaired text keeps the Content-ID too.
    for (const std::string& lead : {std::string(), std::string(255, ' ') + "\r\n",
                                    std::string("\t \r\n"), std::string("X Broken: 1\r\n")}) {
        // Four leads with two kinds of line ends make eight messages, all of which must show the
        // picture.
        for (const std::string& message : {lead + related, lead + bareLineFeeds}) {
            // The job folder is shared by all eight pages, so the pictures of the previous one are
            // removed first.
            std::filesystem::remove_all(job_ / "assets");
            std::string page = Page(message);
            EXPECT_EQ(page.find("cid:logo@x"), std::string::npos) << lead.size();
            // Checking that the reference is gone is not enough, since a dropped tag would pass
            // too; the tag has to be there with an asset address.
            EXPECT_NE(page.find("<img src=\"assets/"), std::string::npos) << lead.size();
            EXPECT_EQ(page.find("<strong>Attachments:</strong>"), std::string::npos) << lead.size();
        }
    }
}

// Calls BuildMessagePage directly, because Page expects the build to succeed.
TEST_F(MessagePageTest, FailingBodyWritesNoPage) {
    ASSERT_TRUE(mail::LoadMessageText("From: a@x.org\r\n\r\nx\r\n", loaded_));
    mail::PageLocation location;
    std::string error;
    test_support::WriteFile(job_ / "file", "");
    // The job folder would lie below a regular file and cannot be made, so the build stops there
    // with its own error, before any asset is tried.
    EXPECT_FALSE(mail::BuildMessagePage(loaded_, job_ / "file" / "job", {}, location, error));
    EXPECT_EQ(error, "Cannot create temp work directory.");
}

}  // namespace
