/*
 * Checks the plain text that PageText makes of page markup. Two tests go the long way: a message
 * is loaded, built into an HTML fragment and then turned into text, so their expected lines also
 * depend on the loader and the page builder. The other two pass a few hand-written tags and so pin
 * down PageText alone.
 */
#include "mail/engine/page_text.h"

#include <gtest/gtest.h>

#include "mail/engine/merged_chunks.h"
#include "mail/message/message_loader.h"
#include "mail/page/message_page.h"

namespace {

// The fragment of a message page, as built for text output (no pictures, no page file).
std::string Fragment(const std::string& message) {
    mail::LoadedMessage loaded;
    EXPECT_TRUE(mail::LoadMessageText(message, loaded)) << loaded.error;
    mail::PageOptions options;
    options.includeImages = false;
    options.pageFile = false;
    // Points into loaded, which therefore has to live until the fragment is built.
    options.messageText = &loaded.text;
    options.extraTextParts = true;
    std::string fragment;
    std::string error;
    EXPECT_TRUE(mail::BuildMessageFragment(loaded, {}, options, fragment, nullptr, error)) << error;
    return fragment;
}

const char* const kFirst =
    "From: Nathaniel Borenstein <nsb@x.org>\r\nTo: ned@y.org\r\nSubject: Hello\r\n"
    "Date: Fri, 21 Nov 1997 09:55:06 -0600\r\n\r\nFrom the start.\r\nSecond line.\r\n";
const char* const kSecond = "From: ned@y.org\r\nSubject: Re: Hello\r\n\r\nThanks.\r\n";

TEST(PageText, HeaderRowsWithColonsAndABlankLineBeforeTheBody) {
    // The rows follow the page's order, not the message's: Date comes before To here although
    // kFirst has To first. The bare address gains angle brackets.
    EXPECT_EQ(mail::PageText(Fragment(kFirst)),
              "From: Nathaniel Borenstein <nsb@x.org>\n"
              "Date: Fri, 21 Nov 1997 09:55:06 -0600\n"
              "To: <ned@y.org>\n"
              "Subject: Hello\n"
              "\n"
              "From the start.\n"
              "Second line.\n");
}

TEST(PageText, ABlankLineBetweenMergedMessages) {
    std::string document = "<html><body>";
    for (const char* message : {kFirst, kSecond}) {
        document += mail::kSectionStart;
        document += Fragment(message);
        document += mail::kSectionEnd;
    }
    document += "</body></html>";
    const std::string text = mail::PageText(document);
    // kSecond has no To field, yet its row stays as a bare "To:", while the missing Date leaves no
    // row at all.
    EXPECT_NE(text.find("Second line.\n\nFrom: <ned@y.org>\nTo:\nSubject: Re: Hello\n\nThanks.\n"),
              std::string::npos)
        << text;
    // Position 0 means that the text begins with the first header row, with no blank line ahead of
    // the first section.
    EXPECT_EQ(text.rfind("From: Nathaniel", 0), 0u) << text;
}

// A recovered text without header fields starts with its own first line.
TEST(PageText, NoBlankLineAfterAnEmptyHeaderTable) {
    EXPECT_EQ(mail::PageText("<body><table class=\"hdr\"></table><div class=\"body\"><pre>Dear "
                             "Bob,</pre></div></body>"),
              "Dear Bob,\n");
}

// Text in a body that looks like the page's own markup is left as it is.
TEST(PageText, BodyTextStaysAsWritten) {
    EXPECT_EQ(mail::PageText("<p>From the table: &lt;td class=\"lbl\"&gt;</p>"),
              "From the table: <td class=\"lbl\">\n");
}

}  // namespace
