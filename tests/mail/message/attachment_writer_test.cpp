/*
 * Checks both ways of writing an attachment to a file against messages built in memory. The
 * library route takes a parsed message and an attachment index, and uses the separately scanned
 * part records to copy the raw body when it matches the decoded content. The raw route needs just
 * the message text and one part record, and decodes that span itself. Fixture helpers build the
 * multipart text, which is then parsed or walked, written into a temporary folder and read back.
 * The tests compare the file's bytes and also the result's flags and counts, since those tell a
 * raw copy from a decoded one and a decoding failure from a write failure.
 */
#include "mail/message/attachment_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/attachments/base64_span.h"
#include "mail/message/mime_message.h"
#include "mail/mime/mime_part_walk.h"
#include "mail/text/base64.h"
#include "mail/text/quoted_printable.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using mail::AttachmentWriteResult;
using mail::MimePartRecord;
using test_support::ReadFile;
using test_support::TempFolder;

// Stands for "no count": a body span refused as outside the text leaves bytes_written at this
// value, while an empty body that was written reports 0.
constexpr uint64_t kUnknown = mail::kUnknownByteCount;

// A message with CRLF lines whose top-level multipart holds the given children (headers, blank
// line, body, each child without its final line break).
std::string Multipart(const std::vector<std::string>& children, bool closed = true) {
    // The leading text part is the message's own body, not an attachment, so the first child is
    // attachment 0.
    std::string text =
        "From: a@example.com\r\nSubject: s\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
        "--b1\r\nContent-Type: text/plain\r\n\r\nBody text\r\n";
    // The CRLF added after a child belongs to the next delimiter line, not to the body. A child
    // that itself ends in CRLF therefore keeps that line break in its file.
    for (const auto& child : children) text += "--b1\r\n" + child + "\r\n";
    // Without the closing delimiter the text looks like a message cut off inside its last child.
    if (closed) text += "--b1--\r\n";
    return text;
}

// Builds one child for Multipart: headers, blank line, body. An empty encoding leaves the
// Content-Transfer-Encoding header out altogether, which is a case of its own and not the same as
// an empty header value.
std::string Attachment(const std::string& type, const std::string& encoding,
                       const std::string& body, const std::string& name = "file.bin") {
    std::string headers = "Content-Type: " + type + "; name=\"" + name + "\"\r\n";
    if (!encoding.empty()) headers += "Content-Transfer-Encoding: " + encoding + "\r\n";
    headers += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
    return headers + body;
}

// Base64 of the bytes in lines of 76 characters with CRLF between them.
std::string WrappedBase64(const std::string& bytes) {
    // Encoding first and wrapping afterwards keeps quanta whole across lines, because 76 is a
    // multiple of 4. The 618 bytes of BinaryBytes give 824 characters: ten full lines and one of
    // 64.
    const std::string flat = mail::Base64Encode(bytes);
    std::string wrapped;
    for (size_t i = 0; i < flat.size(); i += 76) {
        // The break goes before each line but the first, so the result has no trailing CRLF that
        // would count as part of the body.
        if (i > 0) wrapped += "\r\n";
        wrapped += flat.substr(i, 76);
    }
    return wrapped;
}

// What the library route needs besides the text: the library's view of the message and the scan's
// records of the same attachments, which are matched by index.
struct Parsed {
    mail::MimeMessage message;
    std::vector<MimePartRecord> topLevel;
    // True when scan and library found the same number of attachments. Only then can record i be
    // taken for the library's attachment i.
    bool linesUp = false;
};

// Fills an out parameter instead of returning a value because ASSERT_TRUE may only be used in a
// function returning void. If parsing fails, linesUp stays false.
void Parse(const std::string& text, Parsed& parsed) {
    std::string error;
    ASSERT_TRUE(parsed.message.Parse(text, error)) << error;
    mail::ScanTopLevelAttachments(text, parsed.topLevel);
    parsed.linesUp = parsed.topLevel.size() == parsed.message.attachmentCount();
}

// Gives the records for the raw route, which come from the text alone, with no library parse
// involved.
std::vector<MimePartRecord> Walk(const std::string& text) {
    std::vector<MimePartRecord> records;
    mail::CollectMimeParts(text, records);
    return records;
}

// Bytes that break any text handling on the way. As 37 is odd, i * 37 runs through all 256 values
// in every 256 steps, so 600 steps hit each at least twice. The tail adds a lone CR, a lone LF and
// a CRLF.
std::string BinaryBytes() {
    std::string bytes;
    for (int i = 0; i < 600; ++i) bytes += static_cast<char>((i * 37) & 0xFF);
    // The explicit length is needed because the literal starts with a NUL, which would otherwise
    // end it at once. 18 also takes in the literal's terminating NUL, so the data is 618 bytes
    // long and does not end in a line break.
    return bytes + std::string("\0lone\rCR and\nLF\r\n", 18);
}

// Each case runs with matching scan records, so the raw comparison is in force and the encoding
// decides whether the body can be copied as it stands.
TEST(AttachmentWriter, LibraryRouteWritesTheRawBodyWhenItIsTheContent) {
    const std::string crlfText = "line one\r\nline two\r\n\r\nlast line";
    const std::string binary = BinaryBytes();
    // Ends in its own CRLF, which has to reach the file although another CRLF and the closing
    // delimiter follow it in the outer message.
    const std::string inner =
        "From: inner@example.com\r\nSubject: inner\r\nContent-Type: text/plain\r\n\r\n"
        "inner body\r\n";
    struct Case {
        const char* name;
        std::string child;
        std::string expected;  // the file's bytes
        // Whether the file is expected to be the body as it stands in the message. Base64 and
        // quoted-printable bodies never equal their content here, so those must be decoded.
        bool rawCopy;
    };
    // In the quoted-printable case "=C3=A9" becomes the two bytes of one accented letter, and the
    // "=" at the line end disappears together with its CRLF, which joins "soft" and "break".
    const Case cases[] = {
        {"7bit text with CRLF", Attachment("text/plain", "7bit", crlfText, "a.txt"), crlfText,
         true},
        {"8bit", Attachment("text/plain", "8bit", "caf\xC3\xA9\r\nna\xC3\xAFve", "b.txt"),
         "caf\xC3\xA9\r\nna\xC3\xAFve", true},
        {"binary", Attachment("application/octet-stream", "binary", binary), binary, true},
        {"no transfer encoding", Attachment("application/pdf", "", "%PDF-1.4\r\n%%EOF", "c.pdf"),
         "%PDF-1.4\r\n%%EOF", true},
        {"base64", Attachment("application/octet-stream", "base64", WrappedBase64(binary)), binary,
         false},
        {"quoted-printable",
         Attachment("text/plain", "quoted-printable", "caf=C3=A9 soft=\r\nbreak", "q.txt"),
         "caf\xC3\xA9 softbreak", false},
        {"attached message",
         "Content-Type: message/rfc822\r\n"
         "Content-Disposition: attachment; filename=\"inner.eml\"\r\n\r\n" +
             inner,
         inner, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const std::string text = Multipart({c.child});
        Parsed parsed;
        Parse(text, parsed);
        // Without matching counts the writer would skip the comparison, and the rawCopy
        // expectations below would mean nothing.
        ASSERT_TRUE(parsed.linesUp);
        AttachmentWriteResult result;
        std::string name;
        ASSERT_TRUE(mail::WriteAttachmentToFile(parsed.message, 0, text, parsed.topLevel,
                                                parsed.linesUp, tmp / "out", name, result));
        const std::string written = ReadFile(tmp / "out");
        EXPECT_EQ(written, c.expected);
        EXPECT_EQ(result.raw_copy, c.rawCopy);
        EXPECT_EQ(result.bytes_written, written.size());
        // The library's decoded size is known even when the raw body was copied, so callers can
        // compare the two counts.
        EXPECT_NE(result.decoded_bytes, kUnknown);
        EXPECT_FALSE(result.decode_failed || result.write_failed || result.out_of_memory);
        EXPECT_FALSE(name.empty());
    }
}

TEST(AttachmentWriter, LibraryRouteCopiesABodyWhoseLineBreaksDifferFromTheLibrarys) {
    // The library writes the attached message with the CRLF line ends of the outer message; the
    // file keeps the attached message's own LF line ends.
    const std::string inner = "From: i@example.com\nSubject: in\n\ninner line\nsecond\n";
    const std::string text =
        Multipart({"Content-Type: message/rfc822\r\n"
                   "Content-Disposition: attachment\r\n\r\n" +
                   inner});
    Parsed parsed;
    Parse(text, parsed);
    TempFolder tmp;
    AttachmentWriteResult result;
    std::string name;
    ASSERT_TRUE(mail::WriteAttachmentToFile(parsed.message, 0, text, parsed.topLevel,
                                            parsed.linesUp, tmp / "out", name, result));
    // A difference in line ends alone does not stop the raw copy. The two counts then differ: the
    // file has the 51 bytes of the inner message, while the library's version has 56.
    EXPECT_TRUE(result.raw_copy);
    EXPECT_EQ(ReadFile(tmp / "out"), inner);
    EXPECT_EQ(result.bytes_written, inner.size());
    // One more byte for each of the five line breaks.
    EXPECT_EQ(result.decoded_bytes, inner.size() + 5);
}

TEST(AttachmentWriter, LibraryRouteComparesOnlyWhenTheScanLinesUp) {
    TempFolder tmp;
    const std::string body = "plain\r\ntext";
    const std::string text = Multipart({Attachment("text/plain", "7bit", body, "a.txt")});
    Parsed parsed;
    Parse(text, parsed);
    AttachmentWriteResult result;
    std::string name;
    // The false overrides parsed.linesUp. The raw body would have matched here, so raw_copy
    // staying false shows that the flag alone turns the comparison off; the file is the same
    // either way.
    ASSERT_TRUE(mail::WriteAttachmentToFile(parsed.message, 0, text, parsed.topLevel, false,
                                            tmp / "out", name, result));
    EXPECT_FALSE(result.raw_copy);
    EXPECT_EQ(ReadFile(tmp / "out"), body);
    EXPECT_EQ(name, "a.txt");
    EXPECT_EQ(result.bytes_written, body.size());
    EXPECT_EQ(result.decoded_bytes, body.size());

    // A record whose span lies beyond the text is not compared either.
    std::vector<MimePartRecord> beyond = parsed.topLevel;
    // The flag passed below is true, so only the range check of the span can prevent the
    // comparison. The writer must fall back to the decoded content, not fail. A second output name
    // keeps the earlier file from satisfying the check.
    beyond[0].bodyStart = text.size() + 10;
    ASSERT_TRUE(mail::WriteAttachmentToFile(parsed.message, 0, text, beyond, true, tmp / "out2",
                                            name, result));
    EXPECT_FALSE(result.raw_copy);
    EXPECT_EQ(ReadFile(tmp / "out2"), body);
}

TEST(AttachmentWriter, LibraryRouteWritesTheDecodedContentWhenTheBodyDiffers) {
    // The raw body ends in text after what the library decodes: not the same content.
    const std::string text = Multipart({Attachment("text/plain", "7bit", "same", "a.txt")});
    Parsed parsed;
    Parse(text, parsed);
    std::vector<MimePartRecord> longer = parsed.topLevel;
    // The span now reads "same", CRLF and "--b1--", which is 4 + 2 + 6 bytes. It still lies inside
    // the text, so it is the comparison that turns it down and not the range check.
    longer[0].bodyLength += 8;  // reaches into the closing delimiter line
    TempFolder tmp;
    AttachmentWriteResult result;
    std::string name;
    ASSERT_TRUE(mail::WriteAttachmentToFile(parsed.message, 0, text, longer, true, tmp / "out",
                                            name, result));
    EXPECT_FALSE(result.raw_copy);
    EXPECT_EQ(ReadFile(tmp / "out"), "same");
    EXPECT_EQ(name, "a.txt");
}

TEST(AttachmentWriter, LibraryRouteFailures) {
    TempFolder tmp;
    const std::string text = Multipart({Attachment("text/plain", "7bit", "x", "a.txt")});
    Parsed parsed;
    Parse(text, parsed);

    AttachmentWriteResult result;
    // A leftover value, to show that a failed call clears the name and does not leave the previous
    // attachment's name with the caller.
    std::string name = "stale";
    EXPECT_FALSE(mail::WriteAttachmentToFile(parsed.message, 5, text, parsed.topLevel,
                                             parsed.linesUp, tmp / "beyond", name, result));
    EXPECT_TRUE(result.decode_failed);
    // Index 5 is reported as number 6: the message counts attachments from one, the parameter from
    // zero.
    EXPECT_EQ(result.error_text, "Attachment number 6 is out of range.");
    EXPECT_FALSE(result.write_failed);
    EXPECT_TRUE(name.empty());
    // The file was created before the library was asked, and stays empty.
    ASSERT_TRUE(fs::exists(tmp / "beyond"));
    EXPECT_EQ(fs::file_size(tmp / "beyond"), 0u);

    // The parent folder does not exist, so the file cannot be opened, whether or not the raw
    // comparison is on. The result still holds the decoding error of the call above, so these
    // checks also show that each call resets it.
    for (bool linesUp : {true, false}) {
        EXPECT_FALSE(mail::WriteAttachmentToFile(parsed.message, 0, text, parsed.topLevel, linesUp,
                                                 tmp / "missing" / "out", name, result));
        EXPECT_TRUE(result.write_failed);
        EXPECT_FALSE(result.decode_failed);
        EXPECT_TRUE(result.error_text.empty());
        EXPECT_FALSE(result.raw_copy);
    }
}

TEST(AttachmentWriter, LibraryRouteOfATruncatedMessageWritesWhatCouldBeDecoded) {
    const std::string bytes = BinaryBytes();
    // The message ends after three lines and ten characters of the body: inside a quantum.
    const std::string encoded = WrappedBase64(bytes).substr(0, 3 * 78 + 10);
    // Passing false leaves out the closing delimiter. The body keeps 3 * 76 + 10 = 238 base64
    // characters, which is 59 whole quanta and two characters of the next.
    const std::string text =
        Multipart({Attachment("application/octet-stream", "base64", encoded)}, false);
    Parsed parsed;
    Parse(text, parsed);
    ASSERT_EQ(parsed.message.attachmentCount(), 1u);
    TempFolder tmp;
    AttachmentWriteResult result;
    std::string name;
    ASSERT_TRUE(mail::WriteAttachmentToFile(parsed.message, 0, text, parsed.topLevel,
                                            parsed.linesUp, tmp / "out", name, result));
    EXPECT_FALSE(result.raw_copy);
    const std::string written = ReadFile(tmp / "out");
    // How many bytes the library gets out of the cut quantum is left open. What was written must
    // be an unaltered beginning of the data, and the call still counts as a success.
    EXPECT_EQ(written, bytes.substr(0, written.size()));
    EXPECT_LT(written.size(), bytes.size());
    EXPECT_EQ(result.bytes_written, written.size());
}

// The counterpart of the library route test. No parsed message is involved, so the expected bytes
// depend only on the part record and the writer's own decoders.
TEST(AttachmentWriter, RawRouteDecodesEachEncoding) {
    const std::string binary = BinaryBytes();
    // 14 characters are three whole quanta, or nine bytes, plus two characters that still hold one
    // full byte. That gives the ten bytes "Hello, wor".
    std::string cut = mail::Base64Encode("Hello, world");  // 16 characters, no pad
    cut.resize(cut.size() - 2);                            // 14: two of a quantum are left
    // A message with a base64 part of its own. The walk must report it as one part and the writer
    // must leave the inner base64 undecoded.
    const std::string inner =
        "From: inner@example.com\r\nContent-Type: multipart/mixed; boundary=\"in\"\r\n\r\n"
        "--in\r\nContent-Type: application/pdf\r\nContent-Transfer-Encoding: base64\r\n\r\n"
        "JVBERg==\r\n--in--";
    struct Case {
        const char* name;
        std::string child;
        std::string expected;
        bool rawCopy;
    };
    // The encoding " Base64 " checks that case and surrounding blanks do not matter. In the
    // quoted-printable case the blank before the soft break stays, whereas the two blanks before
    // the hard line break are dropped as transport padding.
    const Case cases[] = {
        {"7bit", Attachment("text/plain", "7bit", "a\r\nb\nc", "a.txt"), "a\r\nb\nc", true},
        {"8bit", Attachment("text/plain", "8bit", "\xC3\xA9t\xC3\xA9", "e.txt"),
         "\xC3\xA9t\xC3\xA9", true},
        {"binary", Attachment("application/octet-stream", "binary", binary), binary, true},
        {"base64", Attachment("application/octet-stream", " Base64 ", WrappedBase64(binary)),
         binary, false},
        {"quoted-printable",
         Attachment("text/plain", "quoted-printable", "t=C3=A9st =\r\nsoft  \r\nhard", "q.txt"),
         "t\xC3\xA9st soft\r\nhard", false},
        {"base64 cut inside a quantum", Attachment("application/octet-stream", "base64", cut),
         "Hello, wor", false},
        {"attached message, not opened",
         "Content-Type: message/rfc822\r\nContent-Disposition: attachment\r\n\r\n" + inner, inner,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = Multipart({c.child});
        const auto parts = Walk(text);
        // The leading text part is not among the records, so parts[0] is the child under test.
        ASSERT_EQ(parts.size(), 1u);
        TempFolder tmp;
        AttachmentWriteResult result;
        ASSERT_TRUE(mail::WriteBodySpanToFile(text, parts[0], tmp / "out", result));
        EXPECT_EQ(ReadFile(tmp / "out"), c.expected);
        EXPECT_EQ(result.bytes_written, c.expected.size());
        // On this route both counts describe the same bytes, since the writer decodes the body
        // itself. The library route can report two different values.
        EXPECT_EQ(result.decoded_bytes, c.expected.size());
        EXPECT_EQ(result.raw_copy, c.rawCopy);
        EXPECT_FALSE(result.decode_failed || result.write_failed || result.out_of_memory);
    }
}

TEST(AttachmentWriter, RawRouteOfACutBase64BodyKeepsTheBytesOfThePartialQuantum) {
    // 295 base64 characters promise 221 bytes (two from the last, partial quantum); the driver's
    // completeness check of the count accepts the file only when they are all there.
    const std::string full = WrappedBase64(BinaryBytes());
    // 301 characters of wrapped text are three lines of 78 with their CRLF, plus 67, so 228 + 67 =
    // 295 base64 characters. 73 whole quanta give 219 bytes and the three characters left give two
    // more.
    const std::string text =
        Multipart({Attachment("application/octet-stream", "base64", full.substr(0, 301))});
    const auto parts = Walk(text);
    ASSERT_EQ(parts.size(), 1u);
    TempFolder tmp;
    AttachmentWriteResult result;
    ASSERT_TRUE(mail::WriteBodySpanToFile(text, parts[0], tmp / "out", result));
    EXPECT_EQ(result.bytes_written, 221u);
    EXPECT_EQ(ReadFile(tmp / "out"), BinaryBytes().substr(0, 221));
    EXPECT_TRUE(mail::IsBase64Complete(text, parts[0].bodyStart, parts[0].bodyLength,
                                       result.bytes_written));
    // One byte fewer must be refused, otherwise a writer that dropped part of the last quantum
    // would go unnoticed.
    EXPECT_FALSE(mail::IsBase64Complete(text, parts[0].bodyStart, parts[0].bodyLength,
                                        result.bytes_written - 1));
}

TEST(AttachmentWriter, RawRouteFailures) {
    TempFolder tmp;
    const std::string text = Multipart({Attachment("application/x-thing", "x-binhex", "abc")});
    const auto parts = Walk(text);
    ASSERT_EQ(parts.size(), 1u);
    AttachmentWriteResult result;
    EXPECT_FALSE(mail::WriteBodySpanToFile(text, parts[0], tmp / "u", result));
    EXPECT_TRUE(result.decode_failed);
    EXPECT_EQ(result.error_text, "unsupported Content-Transfer-Encoding");
    // Unlike the library route, which leaves an empty file behind, a decoding failure on this
    // route leaves no file.
    EXPECT_FALSE(fs::exists(tmp / "u"));

    // Uuencode without its "begin" line holds no file.
    const std::string noBegin =
        Multipart({Attachment("application/x-thing", "x-uuencode", "#86)C\n`\nend")});
    const auto noBeginParts = Walk(noBegin);
    ASSERT_EQ(noBeginParts.size(), 1u);
    EXPECT_FALSE(mail::WriteBodySpanToFile(noBegin, noBeginParts[0], tmp / "n", result));
    EXPECT_TRUE(result.decode_failed);
    EXPECT_FALSE(fs::exists(tmp / "n"));

    MimePartRecord outside = parts[0];
    // With the encoding set to a supported one, only the span can be the reason for the failure.
    // The body starts after the headers, so a length equal to the whole text runs past its end.
    outside.encoding = mail::kEncodingIdentity;
    outside.bodyLength = text.size();
    EXPECT_FALSE(mail::WriteBodySpanToFile(text, outside, tmp / "o", result));
    EXPECT_TRUE(result.decode_failed);
    EXPECT_EQ(result.error_text, "attachment body outside the message text");
    EXPECT_EQ(result.bytes_written, kUnknown);
    EXPECT_FALSE(fs::exists(tmp / "o"));

    // Makes the span valid again, which leaves the missing folder as the only obstacle. That is
    // reported as a write failure with no error text.
    outside.bodyLength = 1;
    EXPECT_FALSE(mail::WriteBodySpanToFile(text, outside, tmp / "missing" / "f", result));
    EXPECT_TRUE(result.write_failed);
    EXPECT_TRUE(result.error_text.empty());

    // An empty body still gives an (empty) file, for every encoding.
    for (int32_t encoding :
         {mail::kEncodingIdentity, mail::kEncodingBase64, mail::kEncodingQuotedPrintable}) {
        // The unsupported encoding of the copied record is replaced in each round; only the
        // position is kept from it.
        MimePartRecord empty = parts[0];
        empty.encoding = encoding;
        empty.bodyLength = 0;
        ASSERT_TRUE(mail::WriteBodySpanToFile(text, empty, tmp / "empty", result)) << encoding;
        EXPECT_EQ(result.bytes_written, 0u);
        EXPECT_EQ(ReadFile(tmp / "empty"), "");
    }
}

TEST(AttachmentWriter, RawRouteSlicesLargeBodiesLikeOnePiece) {
    // 10 MiB of base64 text: slices of 4, 4 and 2 MiB.
    std::string bytes(7864320, '\0');
    // Bytes that change with the position, so slices lost or written in the wrong order would
    // show. The zeros from the constructor would look the same in any order.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string encoded = mail::Base64Encode(bytes);
    // 7864320 is divisible by 3, so the text is exactly 7864320 / 3 * 4 characters with no
    // padding. The slice sizes named above depend on that.
    ASSERT_EQ(encoded.size(), size_t{10} << 20);
    MimePartRecord part;
    part.encoding = mail::kEncodingBase64;
    // The text is the bare body with no message around it, so the record is made by hand and
    // starts at 0.
    part.bodyStart = 0;
    part.bodyLength = encoded.size();
    TempFolder tmp;
    AttachmentWriteResult result;
    ASSERT_TRUE(mail::WriteBodySpanToFile(encoded, part, tmp / "big", result));
    EXPECT_EQ(result.bytes_written, bytes.size());
    // Compared with == because EXPECT_EQ would print both strings, megabytes long, on a mismatch.
    EXPECT_TRUE(ReadFile(tmp / "big") == bytes);

    // A soft line break of quoted-printable whose "=" ends the first slice, and an escape cut
    // after its first digit by the second slice boundary.
    std::string qp(4194303, 'a');
    // The "=" has index 4194303, the last of the first 4 MiB slice, and its CRLF opens the second.
    // A decoder that treated each slice alone would not recognize the soft break.
    qp += "=\r\nb";
    // The text is 4194307 characters long so far; with these it ends two short of 8388608. The
    // "=4" of the next escape then closes the second slice and the "1" opens the third.
    qp.append(4194304 - 5, 'c');
    qp += "=41 end";
    const size_t secondBoundary = 2 * size_t{4194304};
    // Guards the arithmetic above: if the lengths are changed without care, the escape no longer
    // straddles the boundary and the test would prove nothing.
    ASSERT_EQ(qp.substr(secondBoundary - 2, 3), "=41");
    part.encoding = mail::kEncodingQuotedPrintable;
    part.bodyLength = qp.size();
    ASSERT_TRUE(mail::WriteBodySpanToFile(qp, part, tmp / "qp", result));
    // Decoding in one piece is the yardstick for the sliced result. The check for "=" makes sure
    // that the yardstick itself resolved both the soft break and the escape.
    const std::string expected = mail::QuotedPrintableDecode(qp);
    EXPECT_EQ(expected.find('='), std::string::npos);
    EXPECT_TRUE(ReadFile(tmp / "qp") == expected);
    EXPECT_EQ(result.bytes_written, expected.size());
}

}  // namespace
