/*
 * Feeds ReadMessageTolerant text that is odd, damaged or no mail at all and compares the
 * RecoveredMessage it fills. Read runs the reader, ExpectRefused first proves that LoadMessageText
 * turns the same text down, and ExpectUtf8Record checks that what comes out is well-formed UTF-8.
 * Expected bodies take one of two forms: HTML as it stood in the message, or escaped text between
 * kPreStart and a closing pre tag. The fixtures are strings built in the code, so nothing is read
 * from disk.
 */
#include "mail/page/tolerant_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "mail/message/message_loader.h"
#include "mail/page/html_escape.h"
#include "mail/text/utf8.h"

namespace {

using mail::RecoveredMessage;

// Bodies are compared as whole strings, so this must match the reader's opening tag character for
// character, the style included.
constexpr std::string_view kPreStart =
    "<pre style=\"white-space:pre-wrap;font-family:Segoe UI, sans-serif, Symbola;\">";

// EXPECT_TRUE is used because the ASSERT macros return without a value and so do not compile in a
// function that returns one.
RecoveredMessage Read(std::string_view text) {
    RecoveredMessage record;
    EXPECT_TRUE(mail::ReadMessageTolerant(text, record));
    return record;
}

void ExpectUtf8Record(const RecoveredMessage& record, const std::string& label) {
    for (const std::string* text :
         {&record.from, &record.to, &record.cc, &record.subject, &record.date, &record.bodyHtml}) {
        EXPECT_TRUE(mail::IsWellFormedUtf8(*text)) << label << ": " << *text;
    }
    for (const auto& name : record.attachmentNames) {
        EXPECT_TRUE(mail::IsWellFormedUtf8(name)) << label;
    }
}

// The fixtures below are all refused by the MIME reader even after repair.
void ExpectRefused(const std::string& text) {
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but carries
    // on.
    mail::LoadedMessage loaded;
    ASSERT_FALSE(mail::LoadMessageText(text, loaded)) << text.substr(0, 80);
}

// Header lines that make the head no header block for the loader: it refuses the message
// without a rewrite, and only the tolerant reader can show it. A field follows them, so they
// lie inside the block and do not begin the body.
const std::string kJunkLines =
    "this line is no header field\r\nnor is this one\r\nor this\r\nor that\r\nor the last\r\n"
    "X-After: junk\r\n";

// One head holds several traps: an mbox separator line before the fields, field names in other
// letter cases, a second From, and folded lines.
TEST(TolerantReader, HeaderValues) {
    RecoveredMessage record = Read(
        "From j@x.org Mon Jan  1 10:00:00 2024\r\n"
        "from: =?utf-8?B?SsO8cmdlbg==?= =?utf-8?B?IE3DvGxsZXI=?= <j@x.org>\r\n"
        "From: second@x.org\r\n"
        "To: Ann <ann@x.org>,\r\n  Bob <bob@x.org>\r\n"
        "CC: =?iso-8859-1?Q?Ren=E9?= <r@x.org>\r\n"
        "Subject: =?utf-8?Q?Gr=C3=BC=C3=9Fe?= aus\r\n\tBerlin\r\n"
        "Date: Mon, 1 Jan 2024 =?utf-8?Q?x?= 10:00 Z\xFC rich\r\n"
        "\r\nbody\r\n");
    // The first From wins. The blank between two adjacent encoded words is dropped when they are
    // joined, so the one before the surname comes from inside the second word.
    EXPECT_EQ(record.from, "J\xC3\xBCrgen M\xC3\xBCller <j@x.org>");
    // The line break and the two blanks that follow it shrink to a single blank.
    EXPECT_EQ(record.to, "Ann <ann@x.org>, Bob <bob@x.org>");
    EXPECT_EQ(record.cc, "Ren\xC3\xA9 <r@x.org>");
    EXPECT_EQ(record.subject,
              "Gr\xC3\xBC\xC3\x9F"
              "e aus Berlin");
    // The date is not run through encoded-word decoding, yet its stray byte FC still becomes the
    // UTF-8 pair C3 BC, because the record must be UTF-8 throughout.
    EXPECT_EQ(record.date, "Mon, 1 Jan 2024 =?utf-8?Q?x?= 10:00 Z\xC3\xBC rich");
    EXPECT_EQ(record.bodyHtml, std::string(kPreStart) + "body\r\n</pre>");
}

TEST(TolerantReader, BodyChoice) {
    struct Case {
        const char* label;
        std::string text;
        std::string bodyHtml;
    };
    // The HTML part wins over the plain one although it comes second, and the line break before
    // the next delimiter is not part of the body. The single quote stays unescaped in plain text.
    // With only an image, or an unknown type, there is no text part to choose, so everything after
    // the head is shown.
    const Case cases[] = {
        {"HTML part as it is, not sanitised",
         "Content-Type: multipart/alternative; boundary=b\r\n\r\n--b\r\nContent-Type: "
         "text/plain\r\n\r\nplain\r\n--b\r\nContent-Type: text/html\r\n\r\n<p "
         "onclick=\"x()\">hi</p><script>y()</script>\r\n--b--\r\n",
         "<p onclick=\"x()\">hi</p><script>y()</script>"},
        {"plain part escaped", "Content-Type: text/plain\r\n\r\na < b & \"c\" > 'd'\r\n",
         std::string(kPreStart) + "a &lt; b &amp; &quot;c&quot; &gt; 'd'\r\n</pre>"},
        {"no accepted part: the raw body, delimiters and all",
         "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Type: "
         "image/gif\r\n\r\nR0lG\r\n--b--\r\n",
         std::string(kPreStart) + "--b\r\nContent-Type: image/gif\r\n\r\nR0lG\r\n--b--\r\n</pre>"},
        {"raw body made UTF-8", "Content-Type: application/x-thing\r\n\r\nna\xEF ve",
         std::string(kPreStart) + "na\xC3\xAF ve</pre>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.text).bodyHtml, c.bodyHtml) << c.label;
    }
}

TEST(TolerantReader, EmptyTextIsFalseAndClearsTheRecord) {
    RecoveredMessage record;
    record.subject = "old";
    record.attachmentNames = {"old.pdf"};
    EXPECT_FALSE(mail::ReadMessageTolerant("", record));
    EXPECT_TRUE(record.subject.empty());
    EXPECT_TRUE(record.attachmentNames.empty());
}

// Several lines hold a colon and could pass for header fields, and blank lines could pass for the
// end of a head. If either were believed, the lines above would be missing from the body.
TEST(TolerantReader, PlainTextRenamedToEmlKeepsEveryLine) {
    const std::string lines[] = {
        "Dear Ann,",
        "the figures: up 5% & rising <fast>.",
        "See https://example.org/report?a=1&b=2",
        "Note: meet at 10:30",
        "",
        "Second paragraph, \"quoted\".",
        "",
        "",
        "Regards: Bob",
    };
    for (const char* lineEnd : {"\n", "\r\n"}) {
        std::string text;
        for (const auto& line : lines) text += line + lineEnd;
        ExpectRefused(text);
        RecoveredMessage record = Read(text);
        ASSERT_EQ(record.bodyHtml.rfind(kPreStart, 0), 0u) << record.bodyHtml;
        EXPECT_EQ(record.bodyHtml, std::string(kPreStart) + mail::EscapeHtml(text) + "</pre>");
        EXPECT_TRUE(record.from.empty() && record.subject.empty());
        EXPECT_TRUE(record.attachmentNames.empty());
    }
}

TEST(TolerantReader, RefusedMessagesStillShowWhatTheyHold) {
    struct Case {
        const char* label;
        std::string text;
        std::string subject;
        std::string bodyHtml;
        std::vector<std::string> names;
    };
    // In the broken boundaries case, a delimiter counts even in the middle of a line and with a
    // field directly after it, so the words before it stay in the text part; an attachment without
    // a name is listed under a placeholder. In the undecodable case, bytes outside the base64
    // alphabet are skipped, a word in an unknown charset keeps its text, and a word whose base64
    // is invalid stays as written.
    const Case cases[] = {
        {"missing header block: the raw text",
         "Hello Ann,\r\nthe file: attached.\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\nhi\r\n",
         "",
         std::string(kPreStart) + "Hello Ann,\r\nthe file: attached.\r\n\r\n--b\r\nContent-Type: "
                                  "text/plain\r\n\r\nhi\r\n</pre>",
         {}},
        {"broken boundaries: mid-line delimiters, no closing one",
         "From: a@x.org\r\nSubject: Report\r\n"
         "Content-Type: multipart/mixed; boundary=\"b1\"\r\n" +
             kJunkLines +
             "\r\npreamble --b1\r\nContent-Type: text/plain\r\n\r\nthe text\r\n"
             "trailing words--b1Content-Type: application/pdf; name=r.pdf\r\n\r\nJVBE\r\n"
             "--b1\r\nContent-Disposition: attachment\r\n\r\nAAAA",
         "Report",
         std::string(kPreStart) + "the text\r\ntrailing words</pre>",
         {"r.pdf", "(attachment)"}},
        {"undecodable parts",
         "From: a@x.org\r\nSubject: =?x-no-such?Q?odd?= and =?utf-8?B?!!!?=\r\n"
         "Content-Type: multipart/mixed; boundary=b\r\n" +
             kJunkLines +
             "\r\n--b\r\nContent-Type: text/html; charset=x-unknown\r\n"
             "Content-Transfer-Encoding: base64\r\n\r\n***PGI+\xFF\x01SGk8L2I+***\r\n"
             "--b\r\nContent-Type: text/plain; charset=utf-8\r\n"
             "Content-Transfer-Encoding: quoted-printable\r\n\r\nbad =ZZ and =C3\r\n--b--\r\n",
         "odd and =?utf-8?B?!!!?=",
         "<b>Hi</b>",
         {}},
        {"8-bit text without charset",
         "From: a@x.org\r\nSubject: caf\xE9\r\nContent-Type: text/plain\r\n" + kJunkLines +
             "\r\nna\xEFve r\xE9sum\xE9\r\n",
         "caf\xC3\xA9",
         std::string(kPreStart) + "na\xC3\xAFve r\xC3\xA9sum\xC3\xA9\r\n</pre>",
         {}},
    };
    for (const auto& c : cases) {
        ExpectRefused(c.text);
        RecoveredMessage record = Read(c.text);
        ExpectUtf8Record(record, c.label);
        EXPECT_EQ(record.subject, c.subject) << c.label;
        EXPECT_EQ(record.bodyHtml, c.bodyHtml) << c.label;
        EXPECT_EQ(record.attachmentNames, c.names) << c.label;
    }
}

TEST(TolerantReader, BinaryJunkGivesEscapedUtf8) {
    // The C++ standard fixes the output of mt19937 for a given seed, so the junk is the same on
    // each platform and a failure can be repeated.
    std::mt19937 random(20240101);
    std::string junk;
    for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>(random() & 0xFF));
    // The junk is tried alone, after a proper field inside a head, and in front of something that
    // looks like a head.
    for (const std::string& text : {junk, "From: a@x.org\r\n" + junk + "\r\nSubject: junk\r\n",
                                    junk + "\r\n\r\nFrom: a@x.org\r\n\r\n"}) {
        ExpectRefused(text);
        RecoveredMessage record = Read(text);
        ExpectUtf8Record(record, "junk");
        // This must be an ASSERT: cutting off a prefix longer than the view would be undefined
        // behaviour.
        ASSERT_EQ(record.bodyHtml.rfind(kPreStart, 0), 0u);
        std::string_view inner(record.bodyHtml);
        inner.remove_prefix(kPreStart.size());
        inner.remove_suffix(std::string_view("</pre>").size());
        // A bare angle bracket here would mean that part of the junk got through as markup.
        EXPECT_EQ(inner.find('<'), std::string_view::npos);
        EXPECT_GT(inner.size(), junk.size());  // every byte is kept, 8-bit ones widened
    }
}

}  // namespace
