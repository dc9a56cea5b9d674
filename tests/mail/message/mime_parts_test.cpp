/*
 * Parses complete messages and checks the part tree, the decoded content and the attachment list
 * built from them. Most tests share one constant message whose parts are reached by position, so
 * adding or moving a part in it shifts the indexes used below. Content comes back with only the
 * transfer encoding undone, and its charset is left for the caller to handle. Attachments are a
 * second view of the same tree: they are numbered from 1 and taken only from the direct children
 * of a multipart root.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "mail/message/mime_message.h"

namespace {

using mail::MimeMessage;
using mail::MimePart;
using mail::PartDisposition;

// A parse failure is recorded with its error, but the message is still returned and the calling
// test goes on.
MimeMessage Parsed(const std::string& text) {
    MimeMessage message;
    std::string error;
    EXPECT_TRUE(message.Parse(text, error)) << error;
    return message;
}

// The root has five children: 0 the alternative bodies, 1 an inline image, 2 a PDF, 3 an inline
// multipart holding a zip, and 4 an attached message. As attachments, child 2 is number 1 and
// child 4 is number 2.
const std::string kMixed =
    "From: a@example.com\r\n"
    "Content-Type: multipart/mixed; boundary=\"b\"\r\n"
    "\r\n"
    "--b\r\n"
    "Content-Type: multipart/alternative; boundary=alt\r\n"
    "\r\n"
    "--alt\r\n"
    "\r\n"
    "plain body\r\n"
    "--alt\r\n"
    "Content-Type: TEXT/HTML; charset=\"ISO-8859-1\"\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "<p>caf=E9</p>\r\n"
    "--alt--\r\n"
    "--b\r\n"
    "Content-Type: image/png\r\n"
    "Content-Disposition: inline\r\n"
    "Content-ID: <logo@example.com>\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "iVBORw0K\r\n"
    "--b\r\n"
    "Content-Type: application/pdf\r\n"
    "Content-Disposition:  ATTACHMENT;\r\n"
    " filename=\"=?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?=.pdf\"\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "\r\n"
    "JVBERi0xLjQK\r\n"
    "--b\r\n"
    "Content-Type: multipart/mixed; boundary=n\r\n"
    "Content-Disposition: inline\r\n"
    "\r\n"
    "--n\r\n"
    "Content-Type: application/zip\r\n"
    "Content-Disposition: attachment; filename=nested.zip\r\n"
    "\r\n"
    "PK\r\n"
    "--n--\r\n"
    "--b\r\n"
    "Content-Type: message/rfc822\r\n"
    "Content-Disposition: attachment; filename*=UTF-8''fwd%20mail.eml\r\n"
    "\r\n"
    "From: inner@example.com\r\n"
    "Subject: inner\r\n"
    "\r\n"
    "inner body\r\n"
    "--b--\r\n";

TEST(MimeParts, GivesThePartTreeWithLowerCaseTypesAndRawDecodedNames) {
    // Held in a local because the parts below are references into it.
    MimeMessage message = Parsed(kMixed);
    const MimePart& root = message.root();
    EXPECT_EQ(root.type, "multipart");
    EXPECT_EQ(root.subtype, "mixed");
    // Stops the test here if the count is off, since the indexes below would otherwise run past
    // the end.
    ASSERT_EQ(root.children.size(), 5u);

    const MimePart& alternative = root.children[0];
    ASSERT_TRUE(alternative.isMultipart());
    ASSERT_EQ(alternative.children.size(), 2u);
    // This part has no header at all, so its type is the default text/plain.
    EXPECT_EQ(alternative.children[0].type, "text");
    EXPECT_EQ(alternative.children[0].subtype, "plain");
    EXPECT_EQ(alternative.children[1].subtype, "html");
    // Type and subtype are lowered, but the charset keeps the case it was written in.
    EXPECT_EQ(alternative.children[1].charset, "ISO-8859-1");

    const MimePart& image = root.children[1];
    EXPECT_EQ(image.disposition, PartDisposition::kInline);
    // The angle brackets of the field are not part of the stored id.
    EXPECT_EQ(image.contentId, "logo@example.com");
    EXPECT_TRUE(image.name.empty());

    const MimePart& pdf = root.children[2];
    EXPECT_EQ(pdf.disposition, PartDisposition::kAttachment);
    // Adjacent encoded words of one charset survive whole.
    EXPECT_EQ(pdf.name, "J\xC3\xBCrgen M\xC3\xBCller.pdf");

    const MimePart& attached = root.children[4];
    EXPECT_EQ(attached.type, "message");
    EXPECT_EQ(attached.subtype, "rfc822");
    // The name comes from the extended filename form, with %20 decoded to a space.
    EXPECT_EQ(attached.name, "fwd mail.eml");
    // An attached message is one leaf; its own headers and body are not opened into child parts.
    EXPECT_TRUE(attached.children.empty());
}

TEST(MimeParts, WritesContentWithTheTransferEncodingDecoded) {
    MimeMessage message = Parsed(kMixed);
    const MimePart& root = message.root();
    // The line break before a delimiter line belongs to the delimiter, so the content ends without
    // one.
    EXPECT_EQ(message.PartContent(root.children[0].children[0]), "plain body");
    // =E9 becomes the single byte E9. It is not converted to UTF-8, so a caller has to apply the
    // part's charset itself.
    EXPECT_EQ(message.PartContent(root.children[0].children[1]), "<p>caf\xE9</p>");
    EXPECT_EQ(message.PartContent(root.children[2]), "%PDF-1.4\n");
    const std::string attached = message.PartContent(root.children[4]);
    // The content of an attached message includes its headers, the empty line and the body, so it
    // can be stored as a message of its own.
    EXPECT_NE(attached.find("From: inner@example.com\r\n"), std::string::npos) << attached;
    EXPECT_NE(attached.find("\r\n\r\ninner body"), std::string::npos) << attached;
}

TEST(MimeParts, CountsAndExtractsTopLevelAttachmentsOnly) {
    MimeMessage message = Parsed(kMixed);
    // The PDF and the attached message; the inline image and the nested zip are not counted.
    ASSERT_EQ(message.attachmentCount(), 2u);
    // Numbers start at 1, and parts that are no attachments are skipped: the PDF is child 2 but
    // attachment 1.
    EXPECT_EQ(message.attachment(1).subtype, "pdf");
    EXPECT_EQ(message.attachment(2).subtype, "rfc822");

    std::ostringstream out;
    std::string name;
    // The content goes to the stream and the decoded file name to the last argument.
    message.WriteAttachment(1, out, name);
    EXPECT_EQ(out.str(), "%PDF-1.4\n");
    EXPECT_EQ(name, "J\xC3\xBCrgen M\xC3\xBCller.pdf");

    // Zero and one past the count are both refused, so an index counted from 0 fails at its first
    // use.
    EXPECT_THROW(message.attachment(0), std::out_of_range);
    EXPECT_THROW(message.attachment(3), std::out_of_range);
    EXPECT_THROW(message.WriteAttachment(3, out, name), std::out_of_range);
}

TEST(MimeParts, ReadsSinglePartAndDefaultTypes) {
    // LF line ends and a message without MIME fields are accepted; the root itself is then the
    // text part.
    MimeMessage plain = Parsed("From: a@example.com\n\nJust text\n");
    EXPECT_EQ(plain.root().type, "text");
    EXPECT_EQ(plain.root().subtype, "plain");
    // No delimiter follows, so the final line break is content and stays.
    EXPECT_EQ(plain.PartContent(plain.root()), "Just text\n");
    EXPECT_EQ(plain.attachmentCount(), 0u);

    // A Content-Type holding only blanks counts like a missing one.
    MimeMessage blankType =
        Parsed("From: a@example.com\nContent-Type:  \nContent-Disposition: attachment\n\nx\n");
    EXPECT_EQ(blankType.root().type, "text");
    EXPECT_EQ(blankType.root().subtype, "plain");
    // A message that is not a multipart has no attachments, whatever its disposition.
    EXPECT_EQ(blankType.attachmentCount(), 0u);

    // Inside a digest, a part without a type is message/rfc822 instead of text/plain. The second
    // part names its own type, which wins over that default.
    MimeMessage digest = Parsed(
        "From: a@example.com\nContent-Type: multipart/digest; boundary=d\n\n"
        "--d\n\nFrom: x@example.com\n\nfirst\n--d\nContent-Type: text/plain\n\nnote\n--d--\n");
    ASSERT_EQ(digest.root().children.size(), 2u);
    EXPECT_EQ(digest.root().children[0].type, "message");
    EXPECT_EQ(digest.root().children[0].subtype, "rfc822");
    EXPECT_EQ(digest.root().children[1].subtype, "plain");

    // A message that was never parsed can still be asked for its root, content and attachment
    // count.
    MimeMessage empty;
    EXPECT_EQ(empty.root().type, "text");
    EXPECT_EQ(empty.PartContent(empty.root()), "");
    EXPECT_EQ(empty.attachmentCount(), 0u);
}

TEST(MimeParts, WritesLargeAttachmentsThroughTheStream) {
    std::string base64;
    // Each line holds four base64 characters, which decode to three bytes, so 100000 lines give
    // 300000 bytes. The line breaks add nothing.
    for (int i = 0; i < 100000; ++i) base64 += "QUJD\r\n";
    MimeMessage message = Parsed(
        "From: a@example.com\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
        "--b\r\nContent-Type: application/octet-stream\r\n"
        "Content-Disposition: attachment\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
        base64 + "--b--\r\n");
    std::ostringstream out;
    // Starts with a value so that the last check proves it is overwritten: an attachment without a
    // name must clear it, not leave the name of an earlier one.
    std::string name = "stale";
    message.WriteAttachment(1, out, name);
    EXPECT_EQ(out.str().size(), 300000u);
    EXPECT_EQ(out.str().substr(0, 6), "ABCABC");
    EXPECT_EQ(name, "");
}

}  // namespace
