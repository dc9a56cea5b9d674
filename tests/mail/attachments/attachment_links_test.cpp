/*
 * Checks the relative links from a converted message to its saved attachments: the numbered folder
 * of a message, the percent-encoding of names and the complete link. The last test sends awkward
 * sender names through SanitizeAttachmentName and the link builder, then decodes the link with a
 * small decoder of its own and expects the saved file name back.
 */
#include "mail/attachments/attachment_links.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "mail/attachments/attachment_names.h"
#include "mail/text/utf8.h"

namespace {

TEST(FormatMessageFolder, PrintsAtLeastFiveDigits) {
    EXPECT_EQ(mail::FormatMessageFolder(0), "00000");
    EXPECT_EQ(mail::FormatMessageFolder(42), "00042");
    EXPECT_EQ(mail::FormatMessageFolder(123456), "123456");
    // Five digits are a minimum, so longer numbers are not cut. A negative number gives the same
    // folder as 0.
    EXPECT_EQ(mail::FormatMessageFolder(INT_MAX), "2147483647");
    EXPECT_EQ(mail::FormatMessageFolder(-7), "00000");
}

TEST(PercentEncode, KeepsOnlyUnreservedBytes) {
    struct EncodeCase {
        std::string input, expected;
    };
    // Letters, digits and - _ . ~ ( ) stay as they are; other bytes become % and two upper-case
    // hex digits. Encoding works on UTF-8 bytes, so one ü gives %C3%BC. The literal with \x9F is
    // split because the following e would be read as a further hex digit, and the last case passes
    // its length because it starts with a zero byte.
    const EncodeCase cases[] = {
        {"Report-2024_v1.0~(final).pdf", "Report-2024_v1.0~(final).pdf"},
        {"my report.pdf", "my%20report.pdf"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e.txt",
         "Gr%C3%BC%C3%9Fe.txt"},
        {"#?%&+;=", "%23%3F%25%26%2B%3B%3D"},
        {"!*'\"<>\\", "%21%2A%27%22%3C%3E%5C"},
        {"a/b", "a%2Fb"},
        {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(mail::PercentEncode(c.input), c.expected) << c.input;
}

TEST(MakeAttachmentLink, PointsIntoTheAttachmentsFolder) {
    EXPECT_EQ(mail::MakeAttachmentLink("mail_attachments", u"report.pdf"),
              "./mail_attachments/report.pdf");
    // The folder name is encoded like the file name, and the slashes between the parts are added
    // unencoded.
    EXPECT_EQ(mail::MakeAttachmentLink("mail_attachments (2)", u"Übersicht (2).pdf"),
              "./mail_attachments%20(2)/%C3%9Cbersicht%20(2).pdf");
    EXPECT_EQ(mail::MakeAttachmentLink("\xE6\x97\xA5_attachments", u"a#b.txt"),
              "./%E6%97%A5_attachments/a%23b.txt");
    EXPECT_EQ(mail::MakeMessageAttachmentLink("combined_attachments", 2, u"invoice.pdf"),
              "./combined_attachments/00002/invoice.pdf");
    EXPECT_EQ(mail::MakeMessageAttachmentLink("c_attachments", 123456, u"a b.pdf"),
              "./c_attachments/123456/a%20b.pdf");
}

// Lower-case digits give -1, so an escape written in lower case stays undecoded and fails the
// comparison in the test.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(const std::string& link) {
    std::string out;
    for (size_t i = 0; i < link.size(); ++i) {
        // The length check makes sure that both digits exist before they are read. A percent sign
        // without two valid digits is copied as it is.
        if (link[i] == '%' && i + 2 < link.size() && HexValue(link[i + 1]) >= 0 &&
            HexValue(link[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(link[i + 1]) * 16 + HexValue(link[i + 2])));
            // Skips the digits just used, so that decoded output is not decoded again: %252F
            // becomes %2F and not a slash.
            i += 2;
        } else {
            out.push_back(link[i]);
        }
    }
    return out;
}

// A browser resolving the link must reach exactly the saved file, one level below the folder.
TEST(MakeAttachmentLink, DecodesBackToTheSavedFile) {
    // The names include path parts, characters with a meaning in links, a ready-made escape, a
    // byte that is not valid UTF-8 and the parent folder itself.
    const std::string senderNames[] = {
        "../../etc/passwd",           "50% off #1?.pdf", "a%2Fb.txt", "Résumé (final).docx",
        "\xF0\x9F\x98\x80 smile.png", "caf\xE9.txt",     "..",        "x&y=z;.html"};
    for (const auto& senderName : senderNames) {
        std::u16string name = mail::SanitizeAttachmentName(senderName);
        // The link is compared with the sanitized name, since that is the name the link is built
        // from.
        std::string fileName = mail::Utf16ToUtf8(name);
        std::string link = mail::MakeAttachmentLink("out_attachments", name);
        EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789()-._~%/"),
                  std::string::npos)
            << link;
        EXPECT_EQ(PercentDecode(link), "./out_attachments/" + fileName) << senderName;
        // The last slash must stand at index 17, directly after "./out_attachments". A slash
        // coming from the file name would move it further back.
        EXPECT_EQ(link.rfind('/'), std::string("./out_attachments").size()) << link;
        EXPECT_EQ(PercentDecode(mail::MakeMessageAttachmentLink("out_attachments", 3, name)),
                  "./out_attachments/00003/" + fileName)
            << senderName;
    }
}

}  // namespace
