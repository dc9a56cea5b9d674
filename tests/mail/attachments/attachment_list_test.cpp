/*
 * Checks which parts of a message become attachment rows, and what name, size and index each row
 * carries. Message composes a small mail as text, Parsed parses it, and List hands both to
 * BuildAttachmentList along with a body HTML chosen by the test. Rows come either from a walk over
 * the raw text or from the parsing library, and the two sources differ in numbering, media types
 * and nested parts, so several tests run both. The helpers for Content-ID references, size texts,
 * extensions and estimates are checked with tables of cases.
 */
#include "mail/attachments/attachment_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/attachments/attachment_display.h"
#include "mail/message/mime_message.h"

namespace {

using mail::AttachmentRow;

// A multipart/mixed message with an HTML body and the given further parts.
std::string Message(const std::vector<std::string>& parts) {
    // Each given part brings its own headers, blank line and body, without a final line break. The
    // CRLF added after it belongs to the next delimiter by the MIME rules, so it does not count
    // towards the size of the part.
    std::string text =
        "From: a@example.com\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
        "--b\r\nContent-Type: text/html\r\n\r\n<p>body</p>\r\n";
    for (const auto& part : parts) text += "--b\r\n" + part + "\r\n";
    return text + "--b--\r\n";
}

mail::MimeMessage Parsed(const std::string& text) {
    mail::MimeMessage message;
    std::string error;
    EXPECT_TRUE(message.Parse(text, error)) << error;
    return message;
}

// bodyHtml is what the page is said to show and need not be the HTML inside the message. With
// withText false the list gets a null text and has only the parsed message to go by.
std::vector<AttachmentRow> List(const std::string& text, const std::string& bodyHtml,
                                bool useRawWalk, bool withText = true) {
    mail::MimeMessage message = Parsed(text);
    std::vector<AttachmentRow> rows(1);  // stale content must go
    mail::BuildAttachmentList(message, withText ? &text : nullptr, bodyHtml, rows, useRawWalk);
    return rows;
}

// The upper-case id checks that references match in any case, and the attachment disposition that
// a reference outranks it. The 12 base64 characters end in one "=", so they decode to 8 bytes.
const std::string kLogo =
    "Content-Type: image/png\r\nContent-Disposition: attachment\r\nContent-ID: <LOGO>\r\n"
    "Content-Transfer-Encoding: base64\r\n\r\niVBORw0KGgo=";
// Has no file name, so the list must make one up. Its 12 base64 characters without padding decode
// to 9 bytes.
const std::string kUnnamedPdf =
    "Content-Type: application/pdf\r\nContent-Disposition: attachment\r\n"
    "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQK";

TEST(IsContentIdReferenced, NeedsTheWholeContentId) {
    struct Case {
        const char* body;
        const char* contentId;
        bool referenced;
    };
    // What follows the id decides: a quote, bracket, "&", backslash, ";", white space or the end
    // of the text completes it, while "2", "." or "@" continues it. Some of these characters may
    // also stand inside an id, so "cid:a b;" refers to both "a b" and "a", and "cid:a(b)" to both
    // "a(b" and "a(b)".
    const Case cases[] = {
        {"<img src=\"cid:logo\">", "logo", true},
        {"<img src=\"cid:logo2\">", "logo", false},
        {"<img src=\"cid:logo2\"><img src='cid:logo'>", "logo", true},
        {"<img src=cid:logo>", "LOGO", true},
        {"url(cid:logo)", "logo", true},
        {"cid:logo&amp;", "logo", true},
        {"cid:logo\\", "logo", true},
        {"cid:logo;", "logo", true},
        {"cid:logo\t", "logo", true},
        {"cid:logo", "logo", true},
        {"cid:logo.png", "logo", false},
        {"cid:logo@x", "logo", false},
        {"logo", "logo", false},
        {"", "logo", false},
        {"cid:", "", false},
        {"cid:xcid:abc\"", "abc", true},
        {"cid:a b;", "a b", true},
        {"cid:a b;", "a", true},
        {"cid:a(b)", "a(b", true},
        {"cid:a(b)", "a(b)", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail::IsContentIdReferenced(c.body, c.contentId), c.referenced)
            << c.body << " / " << c.contentId;
        // The index over a body gives the same answers, for ids of the expected lengths and
        // for others.
        const std::string body = c.body;
        const std::string id = c.contentId;
        // The second round announces a length one too long, so the id asked for has a length the
        // index was not told about.
        for (size_t length : {id.size(), id.size() + 1}) {
            mail::ContentIdReferences references(body, {length});
            EXPECT_EQ(references.IsReferenced(id), c.referenced)
                << c.body << " / " << c.contentId << " / " << length;
        }
    }
    // The index lower-cases the body itself.
    mail::ContentIdReferences references("<IMG SRC=\"CID:Logo@X\">", {4, 6});
    // Both ids have an announced length, 6 and 4, so "logo" is turned down for the "@" that
    // follows it and not for its length.
    EXPECT_TRUE(references.IsReferenced("logo@x"));
    EXPECT_FALSE(references.IsReferenced("logo"));
}

// A token that runs through many "cid:" is measured once, not once for each of them: scanning
// up to the longest id at every "cid:" would take minutes here.
TEST(ContentIdReferences, ManyReferencesInsideOneLongToken) {
    const std::string id(400000, 'x');
    std::string body;
    // These prefixes make two million characters. Scanning 400000 characters at each of the 500000
    // "cid:" would take some 200 billion steps.
    for (int i = 0; i < 500000; ++i) body += "cid:";
    body += id + "\"";
    mail::ContentIdReferences references(body, {id.size(), 1});
    EXPECT_TRUE(references.IsReferenced(id));
    // Both ids are the start of the long token but end before it does: another "x" follows them,
    // so neither is referenced.
    EXPECT_FALSE(references.IsReferenced("x"));
    EXPECT_FALSE(references.IsReferenced(id.substr(1)));
}

TEST(FormatAttachmentSize, ShowsBytesAndBinaryUnits) {
    struct Case {
        int64_t size;
        bool exact;
        const char* text;
    };
    // Units step by 1024, so 1536 gives 1.5 KB. TB is the largest unit, which makes 3 << 50 come
    // out as 3072.0 TB. A size of -1 gives an empty text, without "~" even when it is not exact.
    // The shifted values start as int64_t because a shift by 40 or 50 does not fit an int.
    const Case cases[] = {
        {0, true, "0 B"},
        {1023, true, "1023 B"},
        {1024, true, "1.0 KB"},
        {1536, true, "1.5 KB"},
        {1048576, true, "1.0 MB"},
        {2048, false, "~2.0 KB"},
        {int64_t{5} << 40, true, "5.0 TB"},
        {int64_t{3} << 50, true, "3072.0 TB"},
        {-1, false, ""},
        {-1, true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(mail::FormatAttachmentSize(c.size, c.exact), c.text);
}

TEST(AttachmentExtension, MapsKnownTypes) {
    EXPECT_EQ(mail::AttachmentExtension("message/rfc822"), ".eml");
    EXPECT_EQ(mail::AttachmentExtension("image/jpg"), ".jpg");
    EXPECT_EQ(mail::AttachmentExtension(
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
              ".xlsx");
    // The lookup is case-sensitive: a type that is not in lower case falls back to .bin like an
    // unknown one.
    EXPECT_EQ(mail::AttachmentExtension("Application/PDF"), ".bin");
    EXPECT_EQ(mail::AttachmentExtension(""), ".bin");
}

TEST(EstimateAttachmentSize, CountsOrEstimatesByEncoding) {
    struct Case {
        const char* name;
        std::string body;
        mail::MimePartRecord record;
        int64_t size;
        bool exact;
        const char* shown;
    };
    mail::MimePartRecord identity;
    identity.identity = true;
    mail::MimePartRecord base64;
    base64.base64 = true;
    mail::MimePartRecord other;  // quoted-printable or unknown
    // "QUJD" gives 3 bytes and "QUI=" gives 2, and the line break between them is not counted,
    // hence exactly 5. For 4097 characters, three quarters rounded down is 3072, shown as an
    // estimate. Quoted-printable keeps its encoded length, 3000 / 1024 = 2.9 KB, and is exact only
    // when empty.
    const Case cases[] = {
        {"identity", "hello\r\n", identity, 7, true, "7 B"},
        {"base64", "QUJD\r\nQUI=", base64, 5, true, "5 B"},
        {"base64 cut off", std::string(4097, 'Q'), base64, 3072, false, "~3.0 KB"},
        {"quoted-printable", std::string(3000, 'q'), other, 3000, false, "~2.9 KB"},
        {"empty quoted-printable", "", other, 0, true, "0 B"},
    };
    // Copied, because the position of the body is filled into the record below.
    for (auto c : cases) {
        // The text around the body would change the count if the function read outside the
        // record's range. "head" is 4 bytes long, hence the bodyStart of 4.
        const std::string text = "head" + c.body + "tail";
        c.record.bodyStart = 4;
        c.record.bodyLength = c.body.size();
        AttachmentRow row;
        mail::EstimateAttachmentSize(text, c.record, row);
        EXPECT_EQ(row.size, c.size) << c.name;
        EXPECT_EQ(row.exact, c.exact) << c.name;
        EXPECT_EQ(mail::FormatAttachmentSize(row.size, row.exact), c.shown) << c.name;
    }
}

TEST(BuildAttachmentList, LeavesOutImagesTheBodyShows) {
    const std::string text = Message({kLogo, kUnnamedPdf});
    for (bool useRawWalk : {true, false}) {
        auto rows = List(text, "<img src=\"cid:logo\">", useRawWalk);
        ASSERT_EQ(rows.size(), 1u) << useRawWalk;
        EXPECT_EQ(rows[0].mediaType, "application/pdf");

        // "logo" is only the beginning of the referenced id here, so the image stays in the list.
        rows = List(text, "<img src=\"cid:logo2\">", useRawWalk);
        ASSERT_EQ(rows.size(), 2u) << useRawWalk;
        // The row keeps the id in the sender's spelling; only the comparison ignores case.
        EXPECT_EQ(rows[0].contentId, "LOGO");
        EXPECT_EQ(rows[0].size, 8);
        EXPECT_TRUE(rows[0].exact);
    }
    // Without the text, the library gives no content ids and nothing is left out.
    EXPECT_EQ(List(text, "<img src=\"cid:logo\">", false, false).size(), 2u);
}

TEST(BuildAttachmentList, NumbersMadeUpNamesBySource) {
    const std::string twoPdfs = Message({kUnnamedPdf, kUnnamedPdf});
    // Library rows completed by matching raw records, library rows alone, and walk rows.
    const struct {
        bool useRawWalk, withText;
        const char *first, *second;
        bool fromWalk;
    } sources[] = {
        {false, true, "attachment_1.pdf", "attachment_2.pdf", false},
        {false, false, "attachment_1.bin", "attachment_2.bin", false},
        {true, true, "attachment_1.pdf", "attachment_2.pdf", true},
    };
    for (const auto& source : sources) {
        const auto rows = List(twoPdfs, "", source.useRawWalk, source.withText);
        ASSERT_EQ(rows.size(), 2u);
        // The extension follows the media type, which comes from the raw text. The library alone
        // supplies none, so its names end in .bin.
        EXPECT_EQ(rows[0].fileName, source.first);
        EXPECT_EQ(rows[1].fileName, source.second);
        EXPECT_TRUE(rows[0].madeUp);
        // The index starts at 0 and does not count the HTML body, while made-up names start at 1.
        EXPECT_EQ(rows[1].index, 1);
        EXPECT_EQ(rows[1].fromWalk, source.fromWalk);
        // Decoded sizes, counted in the text or by the library.
        EXPECT_EQ(rows[1].size, 9);
        EXPECT_TRUE(rows[1].exact);
    }

    // After an inline image that is left out, the library source skips its number and the
    // walk source does not.
    const std::string afterLogo = Message({kLogo, kUnnamedPdf});
    auto rows = List(afterLogo, "cid:logo", false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fileName, "attachment_2.pdf");
    // The logo keeps index 0 although it is left out. The index is therefore 1 from either source,
    // whatever number the made-up name has.
    EXPECT_EQ(rows[0].index, 1);
    rows = List(afterLogo, "cid:logo", true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fileName, "attachment_1.pdf");
    EXPECT_EQ(rows[0].index, 1);
}

TEST(BuildAttachmentList, ListsNestedAttachmentsFromTheWalkOnly) {
    const std::string text = Message(
        {"Content-Type: multipart/mixed; boundary=n\r\n\r\n--n\r\n"
         "Content-Type: application/zip; name=deep.zip\r\n\r\nPK\r\n--n--",
         "Content-Type: text/plain; name=\"notes.txt\"\r\nContent-Disposition: attachment\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n\r\na=3Db"});
    // The walk goes into the inner multipart and meets deep.zip first. Its two bytes "PK" have no
    // encoding and are counted exactly, while "a=3Db" is estimated at its encoded 5 characters
    // although it decodes to 3.
    auto rows = List(text, "", true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fileName, "deep.zip");
    EXPECT_EQ(rows[0].size, 2);
    EXPECT_EQ(rows[1].fileName, "notes.txt");
    EXPECT_EQ(rows[1].size, 5);
    EXPECT_FALSE(rows[1].exact);

    rows = List(text, "", false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fileName, "notes.txt");
    // The same part was the second row of the walk, so an index means something only together with
    // fromWalk.
    EXPECT_EQ(rows[0].index, 0);
    EXPECT_FALSE(rows[0].fromWalk);
}

TEST(BuildAttachmentList, UsesTheLibrarysSizesWhenTheRecordsDoNotMatch) {
    // The library sees one attachment; a text whose scan finds two does not match it.
    const std::string text = Message({kUnnamedPdf});
    const std::string other = Message({kUnnamedPdf, kUnnamedPdf});
    mail::MimeMessage message = Parsed(text);
    std::vector<AttachmentRow> rows;
    mail::BuildAttachmentList(message, &other, "", rows, false);
    ASSERT_EQ(rows.size(), 1u);
    // Two records against one attachment cannot be paired, so the row takes no media type from
    // them and its name ends in .bin.
    EXPECT_EQ(rows[0].fileName, "attachment_1.bin");
    EXPECT_EQ(rows[0].mediaType, "");
    EXPECT_EQ(rows[0].size, 9);
    EXPECT_TRUE(rows[0].exact);

    std::string name;
    int64_t size = 0;
    EXPECT_TRUE(mail::MeasureLibraryAttachment(message, 0, name, size));
    EXPECT_EQ(size, 9);
    // One past the last attachment, and below a negative index: both are refused by the return
    // value.
    EXPECT_FALSE(mail::MeasureLibraryAttachment(message, 1, name, size));
    EXPECT_FALSE(mail::MeasureLibraryAttachment(message, -1, name, size));
}

}  // namespace
