/*
 * Checks the small text helpers behind the attachment list of a page: escaping for HTML, cleaning
 * file names, and making and reading placeholder links. A link carries a token in its host name
 * and the message and attachment numbers in its path. Reading it back with the same token tells a
 * conversion's own links from those of another and from ordinary addresses.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mail/page/attachment_display_name.h"
#include "mail/page/attachment_link_url.h"
#include "mail/page/html_escape.h"
#include "tests/test_support.h"

namespace {

using mail::AttachmentLinkKind;

TEST(EscapeHtml, ReplacesOnlyTheFourMarkupCharacters) {
    EXPECT_EQ(mail::EscapeHtml("<a href=\"x\">Tom & Jerry's</a>"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry's&lt;/a&gt;");
    // The explicit length of 9 keeps the NUL inside the string, which would otherwise end there.
    // The apostrophe is not escaped, so escaped text must not be put into an attribute with single
    // quotes.
    const std::string untouched = std::string("caf\xC3\xA9\t\x01\0'", 9);
    EXPECT_EQ(mail::EscapeHtml(untouched), untouched);
    EXPECT_EQ(mail::EscapeHtml(""), "");

    std::string target = "<b>";
    // Escaping is not idempotent: "&amp;" becomes "&amp;amp;", so a text may pass through it once.
    // What the target already holds is left alone.
    mail::AppendEscapedHtml(target, "&amp;");
    EXPECT_EQ(target, "<b>&amp;amp;");
}

TEST(MakeLinkToken, DrawsThirtyTwoLowerCaseHexDigits) {
    std::set<std::string> tokens;
    for (int i = 0; i < 20; ++i) {
        const std::string token = mail::MakeLinkToken();
        ASSERT_EQ(token.size(), 32u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), 20u);
}

TEST(AttachmentLinks, MakeAndReadBackPlaceholderAddresses) {
    const std::string token = "0123456789abcdef0123456789abcdef";
    const std::string url = mail::MakeAttachmentLinkUrl(token, 3, 12);
    EXPECT_EQ(url, "https://att-0123456789abcdef0123456789abcdef.invalid/3/12");

    // Scheme and host match in any case, and one slash may follow the second number. A number has
    // one to nine digits, so it always fits int32_t; 1234567890 would fit too but is refused for
    // its length. A wrong token makes a link foreign whatever its length, but an empty one makes
    // it no attachment link.
    struct Case {
        std::string address;
        AttachmentLinkKind kind;
        int32_t message, attachment;
    };
    const std::string host = "att-" + token + ".invalid";
    const Case cases[] = {
        {url, AttachmentLinkKind::kValid, 3, 12},
        {"HTTPS://ATT-0123456789ABCDEF0123456789ABCDEF.INVALID/3/12", AttachmentLinkKind::kValid, 3,
         12},
        {"http://" + host + "/0/0", AttachmentLinkKind::kValid, 0, 0},
        {"https://" + host + "/1/2/", AttachmentLinkKind::kValid, 1, 2},
        {"https://" + host + "/123456789/1", AttachmentLinkKind::kValid, 123456789, 1},
        {"https://" + host + "/1/2//", AttachmentLinkKind::kMalformed, -1, -1},
        {"https://" + host + "/1/2/3", AttachmentLinkKind::kMalformed, -1, -1},
        {"https://" + host + "/-1/2", AttachmentLinkKind::kMalformed, -1, -1},
        {"https://" + host + "/+1/2", AttachmentLinkKind::kMalformed, -1, -1},
        {"https://" + host + "/1234567890/1", AttachmentLinkKind::kMalformed, -1, -1},
        {"https://" + host + "/1/", AttachmentLinkKind::kMalformed, -1, -1},
        {"https://" + host + "//1", AttachmentLinkKind::kMalformed, -1, -1},
        {"https://" + host + "/1", AttachmentLinkKind::kMalformed, -1, -1},
        {"https://" + host + "/", AttachmentLinkKind::kMalformed, -1, -1},
        {"https://" + host, AttachmentLinkKind::kMalformed, -1, -1},
        {"https://att-0123.invalid/1/2", AttachmentLinkKind::kForeign, -1, -1},
        {"https://att-" + token + "0.invalid/1/2", AttachmentLinkKind::kForeign, -1, -1},
        {"https://att-ffffffffffffffffffffffffffffffff.invalid/1/2", AttachmentLinkKind::kForeign,
         -1, -1},
        {"https://att-a.invalid/1/2", AttachmentLinkKind::kForeign, -1, -1},
        {"https://att-.invalid/1/2", AttachmentLinkKind::kNotAttachmentLink, -1, -1},
        {"https://att-x.invalidx/1/2", AttachmentLinkKind::kNotAttachmentLink, -1, -1},
        {"https://att-.invali/1/2", AttachmentLinkKind::kNotAttachmentLink, -1, -1},
        {"https://example.com/1/2", AttachmentLinkKind::kNotAttachmentLink, -1, -1},
        {"ftp://att-" + token + ".invalid/1/2", AttachmentLinkKind::kNotAttachmentLink, -1, -1},
        {"", AttachmentLinkKind::kNotAttachmentLink, -1, -1},
    };
    for (const auto& c : cases) {
        // Starting from 99 shows that both numbers are written on each outcome, with -1 for
        // anything but a valid link.
        int32_t message = 99, attachment = 99;
        EXPECT_EQ(mail::ClassifyAttachmentLink(c.address, token, message, attachment), c.kind)
            << c.address;
        EXPECT_EQ(message, c.message) << c.address;
        EXPECT_EQ(attachment, c.attachment) << c.address;
    }

    // Without a token of its own a conversion takes every attachment link for foreign.
    int32_t message, attachment;
    EXPECT_EQ(mail::ClassifyAttachmentLink(url, "", message, attachment),
              AttachmentLinkKind::kForeign);
}

TEST(CleanAttachmentName, DropsInvisibleCharacters) {
    // The removed character is U+202E, which makes the text after it display from right to left,
    // so "fdp.exe" would look like "exe.pdf". The literal is split because the f would otherwise
    // count as a hex digit of \xAE.
    EXPECT_EQ(mail::CleanAttachmentName("invoice\xE2\x80\xAE"
                                        "fdp.exe"),
              "invoicefdp.exe");
    EXPECT_EQ(mail::CleanAttachmentName("\xEF\xBB\xBFtab\there.txt"), "tabhere.txt");
    // A name of nothing but invisible characters comes back empty, so the caller has to supply a
    // substitute.
    EXPECT_EQ(mail::CleanAttachmentName("\xE2\x80\x8F"), "");
    EXPECT_EQ(mail::CleanAttachmentName("Gr\xC3\xBC\xC3\x9F"
                                        "e \xF0\x9F\x98\x80.pdf"),
              "Gr\xC3\xBC\xC3\x9F"
              "e \xF0\x9F\x98\x80.pdf");
    // Not UTF-8: left as it is, controls and all.
    EXPECT_EQ(mail::CleanAttachmentName("caf\xE9\x01.txt"), "caf\xE9\x01.txt");
    EXPECT_EQ(mail::CleanAttachmentName(""), "");
}

}  // namespace
