/*
 * Exercises locating attachments in raw message text, from the helpers that read headers,
 * delimiter lines and base64 up to the two scanners. Walk runs the full search through nested
 * multiparts, while Scan looks at the children of the outermost multipart and wants a disposition
 * of attachment. Both fill records that hold offsets into the scanned text and no copy of the
 * body, so Body has to be given the very string that was scanned. Most messages come from
 * Multipart, which puts a preamble and an epilogue around the parts so that stray text there is
 * covered too. One test also runs the library's own parser beside both scanners, because their
 * results have to line up.
 */
#include "mail/mime/mime_part_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mail/attachments/base64_span.h"
#include "mail/message/mime_message.h"
#include "mail/mime/mime_delimiters.h"
#include "mail/mime/mime_header_lines.h"

namespace {

using mail::MimePartRecord;

// Records come back in the order of the text, with the parts of a nested multipart ahead of the
// outer parts that follow it. The tests rely on this when they index the result.
std::vector<MimePartRecord> Walk(const std::string& text) {
    std::vector<MimePartRecord> records;
    mail::CollectMimeParts(text, records);
    return records;
}

std::vector<MimePartRecord> Scan(const std::string& text) {
    std::vector<MimePartRecord> records;
    mail::ScanTopLevelAttachments(text, records);
    return records;
}

// bodyStart counts from the start of the whole message, even for a part deep inside nested
// multiparts. The bytes are returned as they stand in the text, with any transfer encoding still
// in place.
std::string Body(const std::string& text, const MimePartRecord& record) {
    return text.substr(record.bodyStart, record.bodyLength);
}

// A message whose top-level multipart holds the given children (each headers, blank line, body).
std::string Multipart(const std::string& type, const std::string& boundary,
                      const std::vector<std::string>& children, const std::string& eol = "\n") {
    std::string text = "From: a@example.com" + eol + "Content-Type: " + type + "; boundary=\"" +
                       boundary + "\"" + eol + eol + "preamble" + eol;
    // The line break added after each child belongs to the delimiter that follows, not to the
    // child. A child ending in "content" therefore has the body "content", and one ending in a
    // line break of its own keeps that one.
    for (const auto& child : children) text += "--" + boundary + eol + child + eol;
    text += "--" + boundary + "--" + eol + "epilogue" + eol;
    return text;
}

// The result is the offset of the first body byte. In "A: 1\n\nbody" the line breaks sit at 4 and
// 5, so the body starts at 6. A text that opens with an empty line has no headers, and its body
// starts right behind that line.
TEST(MimeHeaderLines, FindHeaderEndStopsAfterTheFirstEmptyLine) {
    const std::string crlf = "A: 1\r\nB: 2\r\n\r\nbody";
    EXPECT_EQ(mail::FindHeaderEnd(crlf, 0, crlf.size()), crlf.find("body"));
    const std::string lf = "A: 1\n\nbody\n\nmore";
    EXPECT_EQ(mail::FindHeaderEnd(lf, 0, lf.size()), lf.find("body"));
    const std::string leadingBlank = "\r\nbody";
    EXPECT_EQ(mail::FindHeaderEnd(leadingBlank, 0, leadingBlank.size()), 2u);

    const std::string noBlank = "A: 1\nB: 2\n";
    EXPECT_EQ(mail::FindHeaderEnd(noBlank, 0, noBlank.size()), std::string::npos);
    // The empty line must end before the range does.
    EXPECT_EQ(mail::FindHeaderEnd(lf, 0, 5), std::string::npos);
    // The third argument is an end offset, not a length. Three characters from offset 3 would take
    // in both line breaks and give 6, whereas the range from 3 to 3 is empty and gives npos.
    EXPECT_EQ(mail::FindHeaderEnd(lf, 3, 3), std::string::npos);
    // A line of one space is not empty.
    EXPECT_EQ(mail::FindHeaderEnd(std::string("A: 1\n \nx"), 0, 8), std::string::npos);
}

// A continuation is joined without its line break but with its leading white space. One that comes
// before any header is dropped. A line without a colon is dropped as well, yet it does not end the
// header before it, so " more type" still goes to content-type.
TEST(MimeHeaderLines, ParseHeaderLinesLowerCasesNamesAndJoinsContinuations) {
    const std::string text =
        "  stray continuation\r\n"
        "Content-Type: multipart/mixed;\r\n"
        "\tboundary=\"x\"\r\n"
        "no colon here\r\n"
        " more type\r\n"
        "X-Name : kept\r\n"
        "\r\n";
    std::vector<mail::MimeHeaderLine> lines;
    mail::ParseHeaderLines(text, 0, text.size(), lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "content-type");
    EXPECT_EQ(lines[0].value, " multipart/mixed;\tboundary=\"x\" more type");
    // Lower-casing is the one change made to a name. The blank before the colon stays in it, and
    // the blank after the colon stays in the value, so readers of a value have to trim it
    // themselves.
    EXPECT_EQ(lines[1].name, "x-name ");
    EXPECT_EQ(lines[1].value, " kept");
    // The lookup wants the exact name: white space before the colon does not match.
    EXPECT_NE(mail::FindMimeHeader(lines, "content-type"), nullptr);
    EXPECT_EQ(mail::FindMimeHeader(lines, "x-name"), nullptr);
}

// The parameter name matches in any case, but the value keeps its case because boundaries are
// case-sensitive. An unquoted value ends at a semicolon or white space. A quoted one ends at the
// next quote, with no backslash escapes, so "a\"b" yields a and a backslash. A missing closing
// quote gives an empty result, the same as a missing parameter. The name has to match whole, which
// is why xboundary is passed over.
TEST(MimeHeaderLines, GetSimpleParameterReadsTheBoundaryAsWritten) {
    struct Case {
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"multipart/mixed; boundary=\"Ab=_1 2\"", "Ab=_1 2"},
        {"multipart/mixed; BOUNDARY=  AbC;x=1", "AbC"},
        {"multipart/mixed;\tboundary=tab\tnext", "tab"},
        {"boundary=first", "first"},
        {"multipart/mixed; xboundary=no; boundary=yes", "yes"},
        {"multipart/mixed; boundary=\"unclosed", ""},
        {"multipart/mixed; boundary=\"a\\\"b\"", "a\\"},
        {"multipart/mixed", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail::GetSimpleParameter(c.value, "boundary"), c.expected) << c.value;
    }
}

TEST(MimeHeaderLines, TrimsAndClassifiesTransferEncodings) {
    // Space, tab, CR and LF are trimmed from both ends. Vertical tab and form feed are not, so
    // they shield whatever lies behind them, such as the blank between x and y here.
    EXPECT_EQ(mail::TrimLineSpace(" \t\r\n\vx y\f \r\n"), "\vx y\f");
    struct Case {
        const char* value;
        int code;
    };
    const Case cases[] = {
        {"", mail::kEncodingIdentity},
        {" 7BIT ", mail::kEncodingIdentity},
        {"8bit", mail::kEncodingIdentity},
        {"Binary", mail::kEncodingIdentity},
        {" Base64\r", mail::kEncodingBase64},
        {"quoted-printable", mail::kEncodingQuotedPrintable},
        {"x-uuencode", mail::kEncodingUuencode},
        {"x-binhex", mail::kEncodingOther},
        {"base-64", mail::kEncodingOther},
    };
    // Both functions see the same raw value and have to agree: identity is true exactly for the
    // codes equal to kEncodingIdentity. An empty value counts as identity, while an unknown token
    // such as "base-64" becomes kEncodingOther and must not be taken for plain text.
    for (const auto& c : cases) {
        EXPECT_EQ(mail::TransferEncodingOf(c.value), c.code) << c.value;
        EXPECT_EQ(mail::IsIdentityEncoding(c.value), c.code == mail::kEncodingIdentity) << c.value;
    }
}

TEST(MimeDelimiters, MatchesWholeDelimiterLinesOnly) {
    const std::string text =
        "--b\r\n"     // delimiter
        "--b \t\r\n"  // transport padding is allowed
        "--bc\r\n"    // a longer boundary is body text
        " --b\r\n"    // so is an indented one
        "--b--x\r\n"  // and a closing delimiter with trailing text
        "--b--  \n"   // closing
        "--b";        // last line without LF
    std::vector<mail::DelimiterLine> lines;
    // The delimiter is passed with its two leading dashes. Of the seven lines four match: the
    // first two, the closing one with trailing blanks, and the last, which ends with the text.
    mail::FindDelimiterLines(text, 0, text.size(), "--b", lines);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].lineStart, 0u);
    // "--b\r\n" is five bytes long, so the next line starts at 5. For a last line without a line
    // break nextLineStart is the size of the text, which keeps it usable as the end of a range.
    EXPECT_EQ(lines[0].nextLineStart, 5u);
    EXPECT_FALSE(lines[0].closing);
    EXPECT_EQ(lines[1].lineStart, 5u);
    EXPECT_EQ(lines[2].lineStart, text.find("--b--  "));
    EXPECT_TRUE(lines[2].closing);
    EXPECT_EQ(lines[3].lineStart, text.size() - 3);
    EXPECT_EQ(lines[3].nextLineStart, text.size());
    EXPECT_FALSE(lines[3].closing);
}

// A line has to be compared with the delimiter before its padding is trimmed. Trimming first would
// turn "--b \r\n" into "--b", which no longer equals the delimiter "--b " and would lose each part
// of such a message.
TEST(MimeDelimiters, KeepsABlankThatEndsTheBoundary) {
    const std::string text =
        "--b \r\n"     // delimiter
        "--b  \t\r\n"  // with transport padding
        "--b\r\n"      // shorter than the delimiter: body text
        "--b --\r\n";  // closing
    std::vector<mail::DelimiterLine> lines;
    mail::FindDelimiterLines(text, 0, text.size(), "--b ", lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].lineStart, 0u);
    EXPECT_EQ(lines[1].lineStart, 6u);
    EXPECT_EQ(lines[2].lineStart, text.find("--b --"));
    EXPECT_TRUE(lines[2].closing);
}

TEST(CollectMimeParts, LocatesBodiesOfNestedMultiparts) {
    // The text/html child yields no record because it has neither a name nor a disposition. The
    // image beside it is recorded for its type alone, so this multipart adds one record.
    const std::string inner = Multipart("multipart/related", "inner",
                                        {"Content-Type: text/html\r\n\r\n<img src=cid:logo>",
                                         "Content-Type: image/png\r\n"
                                         "Content-ID:  <Logo@x> \r\n"
                                         "Content-Transfer-Encoding: base64\r\n\r\n"
                                         "iVBORw0KGgo=\r\nAAAA"},
                                        "\r\n");
    // The inner multipart is a child of the outer one: drop the message's From line.
    const std::string innerPart = inner.substr(inner.find("Content-Type"));
    // The last two bytes of the inner part are its own CRLF. They are cut because Multipart adds a
    // line break after each child, and the inner part would otherwise end in two.
    const std::string text = Multipart(
        "multipart/mixed", "outer",
        {"Content-Type: text/plain\r\n\r\nHello", innerPart.substr(0, innerPart.size() - 2),
         "Content-Type: application/pdf; name=\"r.pdf\"\r\n"
         "Content-Disposition: attachment; filename*=UTF-8''Gr%C3%BC%C3%9Fe.pdf\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n\r\n%PDF=3D1\r\n"},
        "\r\n");
    const auto records = Walk(text);
    ASSERT_EQ(records.size(), 2u);

    EXPECT_EQ(records[0].mediaType, "image/png");
    // White space around the ID goes first, then the angle brackets, so "  <Logo@x> " becomes
    // "Logo@x" with its case kept.
    EXPECT_EQ(records[0].contentId, "Logo@x");
    EXPECT_EQ(records[0].encoding, mail::kEncodingBase64);
    EXPECT_TRUE(records[0].base64);
    EXPECT_FALSE(records[0].identity);
    // The length covers the encoded text, including the line break inside it. Decoding is left to
    // the reader of the record, who picks the method from encoding or the flags.
    EXPECT_EQ(Body(text, records[0]), "iVBORw0KGgo=\r\nAAAA");

    EXPECT_EQ(records[1].mediaType, "application/pdf");
    // The extended filename* of the disposition wins over the name "r.pdf" of the content type.
    // Its percent escapes are decoded to UTF-8 bytes. The expected literal is split because the e
    // after \x9F would otherwise be read as another hex digit.
    EXPECT_EQ(records[1].fileName,
              "Gr\xC3\xBC\xC3\x9F"
              "e.pdf");
    EXPECT_EQ(records[1].encoding, mail::kEncodingQuotedPrintable);
    // Only the line break before the delimiter goes; one that belongs to the body stays.
    EXPECT_EQ(Body(text, records[1]), "%PDF=3D1\r\n");
}

// A disposition of attachment or a name makes even plain text an attachment, and an image needs
// neither. Signature and pgp-encrypted types are left out, and for smime.p7s neither its name nor
// its disposition changes that. A part without a content type is passed over here too, as is a
// delivery status, whereas attached messages are recorded. Types and dispositions match in any
// case.
TEST(CollectMimeParts, DecidesWhichPartsAreAttachments) {
    struct Case {
        const char* name;
        std::string headers;
        bool recorded;
        const char* mediaType;
    };
    const Case cases[] = {
        {"text attachment", "Content-Type: text/plain\nContent-Disposition: attachment", true,
         "text/plain"},
        {"inline text", "Content-Type: text/plain\nContent-Disposition: inline", false, ""},
        {"named text", "Content-Type: text/plain; name=notes.txt", true, "text/plain"},
        {"image without name", "Content-Type: IMAGE/PNG", true, "image/png"},
        {"no content type", "X-Other: 1", false, ""},
        {"attached message", "Content-Type: message/rfc822", true, "message/rfc822"},
        {"global message", "Content-Type: message/global", true, "message/global"},
        {"delivery status", "Content-Type: message/delivery-status", false, ""},
        {"signature with name",
         "Content-Type: application/pkcs7-signature; name=smime.p7s\n"
         "Content-Disposition: attachment; filename=smime.p7s",
         false, ""},
        {"pgp signature", "Content-Type: application/pgp-signature", false, ""},
        {"x-pkcs7 signature", "Content-Type: application/x-pkcs7-signature", false, ""},
        {"pgp encrypted", "Content-Type: application/pgp-encrypted", false, ""},
        {"disposition with blanks and capitals",
         "Content-Type: text/html\nContent-Disposition:  ATTACHMENT ;x=1", true, "text/html"},
    };
    for (const auto& c : cases) {
        // The first child is a plain body that yields no record, so the expected count depends on
        // the second child alone.
        const std::string text =
            Multipart("multipart/mixed", "b",
                      {"Content-Type: text/plain\n\nbody", c.headers + "\n\ncontent"});
        const auto records = Walk(text);
        ASSERT_EQ(records.size(), c.recorded ? 1u : 0u) << c.name;
        if (!c.recorded) continue;
        EXPECT_EQ(records[0].mediaType, c.mediaType) << c.name;
        EXPECT_EQ(Body(text, records[0]), "content") << c.name;
        EXPECT_TRUE(records[0].identity) << c.name;
    }
}

TEST(CollectMimeParts, ReadsContentIds) {
    // One bracket is removed at each end, not a whole run of them: "<<a@b>>" gives "<a@b>". An ID
    // without brackets is taken as it is, and an empty header gives an empty ID.
    const char* const ids[][2] = {
        {"<a@b>", "a@b"}, {"a@b", "a@b"}, {"  <a@b>\t", "a@b"}, {"<<a@b>>", "<a@b>"}, {"", ""}};
    for (const auto& id : ids) {
        const std::string text =
            Multipart("multipart/related", "b",
                      {std::string("Content-Type: image/gif\nContent-ID:") + id[0] + "\n\nGIF"});
        const auto records = Walk(text);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].contentId, id[1]) << id[0];
    }
}

// A digest child that names no type counts as message/rfc822. The first child opens with an empty
// line, so its own header block is empty and its body starts at "From:". The second names
// text/plain, which overrides the default, and is not recorded. The same untyped child in
// multipart/mixed gives nothing.
TEST(CollectMimeParts, TreatsDigestChildrenAsMessages) {
    const std::string digest = Multipart(
        "multipart/digest", "d",
        {"\nFrom: x@example.com\nSubject: one\n\nfirst", "Content-Type: text/plain\n\nnote"});
    const auto inDigest = Walk(digest);
    ASSERT_EQ(inDigest.size(), 1u);
    EXPECT_EQ(inDigest[0].mediaType, "message/rfc822");
    EXPECT_EQ(Body(digest, inDigest[0]), "From: x@example.com\nSubject: one\n\nfirst");

    const std::string mixed = Multipart("multipart/mixed", "d", {"\nFrom: x@example.com\n\nfirst"});
    EXPECT_TRUE(Walk(mixed).empty());
}

TEST(CollectMimeParts, KeepsAttachedMessagesWhole) {
    const std::string attached =
        "From: inner@example.com\n"
        "Content-Type: multipart/mixed; boundary=in\n\n"
        "--in\nContent-Type: text/plain\n\ninner body\n"
        "--in\nContent-Type: application/zip\nContent-Disposition: attachment; "
        "filename=inner.zip\n\nPK\n--in--";
    // The attached message is a multipart itself, yet the walk does not go into it. Otherwise
    // inner.zip would appear as a second record, though it belongs to the forwarded message and
    // not to this one.
    const std::string text = Multipart(
        "multipart/mixed", "out",
        {"Content-Type: text/plain\n\nouter body",
         "Content-Type: message/rfc822\nContent-Disposition: attachment; filename=fwd.eml\n\n" +
             attached});
    const auto records = Walk(text);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].mediaType, "message/rfc822");
    EXPECT_EQ(records[0].fileName, "fwd.eml");
    EXPECT_EQ(Body(text, records[0]), attached);

    // The inner attachment is found when the attached message itself is walked.
    const auto inner = Walk(attached);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].fileName, "inner.zip");
}

TEST(CollectMimeParts, ToleratesBrokenStructure) {
    // No empty line after the headers: the part is listed without body bytes.
    const std::string noBody =
        Multipart("multipart/mixed", "b",
                  {"Content-Type: text/plain\n\nbody", "Content-Type: image/png\nContent-ID: <x>"});
    // The header lines are still read up to the next delimiter, so the type and ID are known. The
    // body is then given as start 0 and length 0, which a reader must take as no body and not as a
    // position.
    auto records = Walk(noBody);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bodyStart, 0u);
    EXPECT_EQ(records[0].bodyLength, 0u);
    EXPECT_EQ(records[0].contentId, "x");

    // Without a closing delimiter the last part runs to the end of its multipart.
    const std::string unclosed =
        "From: a@example.com\nContent-Type: multipart/mixed; boundary=b\n\n"
        "--b\nContent-Type: text/plain\n\nbody\n"
        "--b\nContent-Type: application/pdf\n\n%PDF-cut-off\n";
    // The final line break is dropped here although no delimiter follows it, since the end of the
    // multipart stands in for the delimiter.
    records = Walk(unclosed);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Body(unclosed, records[0]), "%PDF-cut-off");

    // Nothing after the closing delimiter is examined.
    const std::string epilogue =
        "From: a@example.com\nContent-Type: multipart/mixed; boundary=b\n\n"
        "--b\nContent-Type: text/plain\n\nbody\n--b--\n"
        "--b\nContent-Type: application/pdf\n\n%PDF\n";
    EXPECT_TRUE(Walk(epilogue).empty());

    // A boundary that begins with the outer one does not cut the outer parts.
    const std::string overlapping =
        "From: a@example.com\nContent-Type: multipart/mixed; boundary=\"=_a\"\n\n"
        "--=_a\nContent-Type: multipart/alternative; boundary=\"=_a=_b\"\n\n"
        "--=_a=_b\nContent-Type: text/plain\n\ntext\n"
        "--=_a=_b\nContent-Type: application/octet-stream\n\nbin1\n"
        "--=_a=_b--\n"
        "--=_a\nContent-Type: application/octet-stream\n\nbin2\n"
        "--=_a--\n";
    // "--=_a=_b" starts with "--=_a", so comparing prefixes would end the outer part at the first
    // inner delimiter. Whole-line matching keeps bin1 in the inner multipart and bin2 in the outer
    // one.
    records = Walk(overlapping);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Body(overlapping, records[0]), "bin1");
    EXPECT_EQ(Body(overlapping, records[1]), "bin2");

    // A multipart without a boundary, or without any delimiter line, has no parts.
    EXPECT_TRUE(Walk("From: a@example.com\nContent-Type: multipart/mixed\n\n--\nx\n").empty());
    EXPECT_TRUE(Walk("From: a@example.com\nContent-Type: multipart/mixed; boundary=q\n\nno parts\n")
                    .empty());
    // A whole message that is one attachment.
    const std::string single = "From: a@example.com\nContent-Type: application/pdf\n\n%PDF-1.4\n";
    // The message is not inside a multipart, so no line break is given up to a delimiter and the
    // body keeps its final one.
    records = Walk(single);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Body(single, records[0]), "%PDF-1.4\n");
}

TEST(CollectMimeParts, OpensMultipartsDownToDepth31) {
    // Multiparts nested in each other, each holding a PDF beside the next one; the innermost
    // holds a PDF "leaf".
    auto nested = [](int levels) {
        std::string part = "Content-Type: application/pdf\n\nleaf";
        // Builds from the inside out: the last round wraps everything in b0, which becomes the
        // message itself at depth 0. The boundaries b1 and b10 share a beginning, so this also
        // needs whole-line matching.
        for (int i = levels - 1; i >= 0; --i) {
            const std::string b = "--b" + std::to_string(i);
            part = "Content-Type: multipart/mixed; boundary=b" + std::to_string(i) + "\n\n" + b +
                   "\nContent-Type: application/pdf\n\nL" + std::to_string(i) + "\n" + b + "\n" +
                   part + "\n" + b + "--";
        }
        return "From: a@example.com\n" + part;
    };
    // Multiparts at depths 0 to 31 are opened: 32 PDFs beside them plus the leaf at depth 32.
    EXPECT_EQ(Walk(nested(32)).size(), 33u);
    // One level more: the multipart at depth 32 is not opened, its PDF and the leaf are lost.
    const auto deeper = Walk(nested(33));
    // The multiparts at depths 0 to 31 still give their PDFs L0 to L31, which makes 32. Reaching
    // the limit costs the deeper parts and leaves the records already found in place.
    EXPECT_EQ(deeper.size(), 32u);
}

TEST(CollectMimeParts, ExaminesAtMost10000Parts) {
    std::string text = "From: a@example.com\nContent-Type: multipart/mixed; boundary=b\n\n";
    for (int i = 0; i < 10050; ++i) text += "--b\nContent-Type: image/gif\n\nGIF\n";
    text += "--b--\n";
    // The message itself is the first part examined.
    EXPECT_EQ(Walk(text).size(), 9999u);
}

TEST(ScanTopLevelAttachments, KeepsTopLevelAttachmentsOnly) {
    const std::string text = Multipart(
        "Multipart/Mixed", "Top_Boundary",
        {"Content-Type: text/plain\r\n\r\nbody",
         "Content-Type: image/png\r\nContent-ID: <logo>\r\n\r\nPNG",
         "Content-Type: multipart/mixed; boundary=n\r\n\r\n--n\r\nContent-Type: "
         "application/pdf\r\nContent-Disposition: attachment; filename=nested.pdf\r\n\r\nx\r\n"
         "--n--",
         "Content-Type: Application/PDF; name=\"=?utf-8?Q?r=C3=A9sum=C3=A9?=.pdf\"\r\n"
         "Content-Disposition: Attachment\r\n"
         "Content-Transfer-Encoding:  BASE64 \r\n\r\nJVBERg==",
         "Content-Type: text/plain\r\nContent-Disposition: attachment; filename=\"a.txt\"\r\n"
         "Content-Transfer-Encoding: 8bit\r\nContent-ID: a1",
         "Content-Type: text/plain\r\nContent-Transfer-Encoding: x-token\r\n"
         "Content-Disposition: attachment\r\n\r\ntoken"},
        "\r\n");
    const auto records = Scan(text);
    // Six children give three records. The body and the image lack a disposition of attachment,
    // and the nested multipart is not opened, so nested.pdf stays out.
    ASSERT_EQ(records.size(), 3u);

    EXPECT_EQ(records[0].mediaType, "application/pdf");
    EXPECT_EQ(records[0].fileName, "r\xC3\xA9sum\xC3\xA9.pdf");
    EXPECT_TRUE(records[0].base64);
    EXPECT_FALSE(records[0].identity);
    // The scan reports the encoding through the two flags and leaves this field unset. Code that
    // takes records from both functions can't rely on encoding for those of the scan.
    EXPECT_EQ(records[0].encoding, mail::kEncodingUnset);
    EXPECT_EQ(Body(text, records[0]), "JVBERg==");

    // Without an empty line the part has no body, and no identity either.
    EXPECT_EQ(records[1].fileName, "a.txt");
    EXPECT_EQ(records[1].contentId, "a1");
    EXPECT_EQ(records[1].bodyLength, 0u);
    EXPECT_FALSE(records[1].identity);

    // An unknown encoding sets neither flag, so a false base64 does not mean that the bytes can be
    // used as they are.
    EXPECT_FALSE(records[2].identity);
    EXPECT_FALSE(records[2].base64);
    EXPECT_EQ(Body(text, records[2]), "token");

    // The full walk finds the nested attachment and the image too.
    EXPECT_EQ(Walk(text).size(), 5u);

    // The scan needs a multipart at the top: a message that is itself a PDF gives nothing here,
    // while the walk would record it.
    EXPECT_TRUE(Scan("From: a@example.com\nContent-Type: application/pdf\n\n%PDF").empty());
    EXPECT_TRUE(Scan("From: a@example.com\nContent-Type: multipart/mixed; boundary=b\n").empty());
}

// The raw scan and the MIME library read a part's headers alike, so that raw record n is
// library attachment n and both give it the same Content-ID, whatever white space surrounds the
// values.
TEST(ScanTopLevelAttachments, ReadsIdsAndDispositionsAsTheLibraryDoes) {
    struct Case {
        const char* disposition;
        const char* contentId;
        bool attachment;
        const char* id;
    };
    // A vertical tab before the word stops it from counting as attachment, but a form feed after
    // it does not. The brackets of an ID are removed independently of each other: in "<a@x>\f" the
    // last character is a form feed, so the closing bracket stays while the opening one goes.
    const Case cases[] = {
        {"attachment", "<a@x>", true, "a@x"},
        {" \tATTACHMENT; filename=a.bin", " <a@x> \t", true, "a@x"},
        {"attachment", "a@x", true, "a@x"},
        {"\vattachment", "<a@x>\f", false, "a@x>\f"},
        {"attachment\f", "\v<a@x>", true, "\v<a@x"},
        {"inline", "<a@x>", false, "a@x"},
    };
    for (const auto& c : cases) {
        const std::string text =
            Multipart("multipart/mixed", "b",
                      {"Content-Type: text/plain\r\n\r\nbody",
                       std::string("Content-Type: application/octet-stream"
                                   "\r\nContent-Disposition: ") +
                           c.disposition + "\r\nContent-ID: " + c.contentId + "\r\n\r\nAAAA"},
                      "\r\n");
        mail::MimeMessage message;
        std::string error;
        ASSERT_TRUE(message.Parse(text, error)) << error;
        const auto records = Scan(text);
        ASSERT_EQ(records.size(), c.attachment ? 1u : 0u) << c.disposition;
        // The counts have to match before single entries are compared, since a record is paired
        // with a library attachment by position.
        ASSERT_EQ(message.attachmentCount(), records.size()) << c.disposition;
        const auto walked = Walk(text);
        // The walk records application/octet-stream whatever its disposition, so the ID can be
        // checked even in the cases where the scan finds nothing.
        ASSERT_EQ(walked.size(), 1u);
        EXPECT_EQ(walked[0].contentId, c.id) << c.contentId;
        EXPECT_EQ(message.root().children.at(1).contentId, c.id) << c.contentId;
        if (c.attachment) {
            EXPECT_EQ(records[0].contentId, c.id) << c.contentId;
            // The one attachment has number 1 in the library and index 0 among the records.
            EXPECT_EQ(message.attachment(1).contentId, c.id) << c.contentId;
        }
    }
}

TEST(Base64Spans, CountsDecodedBytesWithoutDecoding) {
    struct Case {
        const char* span;
        int64_t size;
    };
    const Case cases[] = {
        {"QUJD", 3},     {"QUI=", 2},  {"QQ==", 1},      {"QUJD\r\nQUJD\r\n", 6},
        {" QU\tJD ", 3}, {"QUJ", -1},  {"QQ==QUJD", -1}, {"QUJD=", -1},
        {"Q===", -1},    {"QU*D", -1}, {"", -1},         {"\r\n", -1},
    };
    for (const auto& c : cases) {
        // The letters around the span are valid base64 themselves, so reading one character too
        // far on either side would change the result. The last argument is a length: the span
        // starts at 1 and is two shorter than the text.
        const std::string text = std::string("x") + c.span + "y";
        EXPECT_EQ(mail::Base64DecodedSize(text, 1, text.size() - 2), c.size) << c.span;
    }
    // Start 1 plus length 4 passes the end of a text of four characters, and start 5 lies beyond
    // it. Both give -1, the same answer as for bad base64.
    EXPECT_EQ(mail::Base64DecodedSize("QUJD", 1, 4), -1);
    EXPECT_EQ(mail::Base64DecodedSize("QUJD", 5, 0), -1);
}

// The last argument is the number of bytes written. The answer is false when the text proves that
// more bytes were due, and writing more than expected is no sign of truncation. True therefore
// does not mean that the text is valid base64.
TEST(Base64Spans, TellsATruncatedDecodeFromAComplete) {
    const std::string six = "QUJDRA==";  // six characters and two pads decode to 4 bytes
    EXPECT_TRUE(mail::IsBase64Complete(six, 0, six.size(), 4));
    EXPECT_TRUE(mail::IsBase64Complete(six, 0, six.size(), 5));
    EXPECT_FALSE(mail::IsBase64Complete(six, 0, six.size(), 3));
    // Five characters cannot be base64, whatever was written.
    EXPECT_FALSE(mail::IsBase64Complete("QUJDR", 0, 5, 1000));
    // Unpadded remainders count: "QUJDRA" is 4 bytes, "QUJDREU" 5.
    EXPECT_FALSE(mail::IsBase64Complete("QUJD\nRA", 0, 7, 3));
    // Seven characters carry 42 bits, enough for five whole bytes.
    EXPECT_TRUE(mail::IsBase64Complete("QUJDREU", 0, 7, 5));
    // Nothing can be said about text that is not clean base64, or a span outside the text.
    EXPECT_TRUE(mail::IsBase64Complete("QU*JDREU", 0, 8, 0));
    EXPECT_TRUE(mail::IsBase64Complete("QQ==QUJD", 0, 8, 0));
    EXPECT_TRUE(mail::IsBase64Complete("QUJD", 2, 8, 0));
}

}  // namespace
