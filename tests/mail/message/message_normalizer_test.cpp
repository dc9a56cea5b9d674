/*
 * Compares rewritten mail text with exact expected bytes, so line endings, quoting and encoded
 * words all count as part of the result. Whole messages go in through two helpers that differ only
 * in the mode they hand to the normalizer: repair keeps fields such as References and X-Mailer,
 * while strip removes them. Boundary renaming, address lists and single content headers are also
 * called directly, so a failure there points at one step. The last test uses the variants that
 * report whether they changed anything. The tests share no state, and each builds its own input.
 */
#include "mail/message/message_normalizer.h"

#include <gtest/gtest.h>

#include "mail/message/address_repair.h"

namespace {

using mail::NormalizerMode;

// Kept next to Strip so a test can send the same text through both modes and compare what each
// keeps.
std::string Repair(const std::string& text) {
    return mail::NormalizeMessageText(text, NormalizerMode::kRepair);
}
std::string Strip(const std::string& text) {
    return mail::NormalizeMessageText(text, NormalizerMode::kStrip);
}

TEST(MessageNormalizer, InsertsAFromField) {
    // Sender is the source of the new From, display name included, and the new field goes in front
    // of all the others. The bare To address gains angle brackets in the same pass.
    EXPECT_EQ(Repair("To: a@x.org\r\nSender: Bob <bob@x.org>\r\n\r\nbody\r\n"),
              "From: Bob <bob@x.org>\r\nTo: <a@x.org>\r\nSender: Bob <bob@x.org>\r\n\r\nbody\r\n");
    // With no address field to copy, From gets the fixed placeholder address. The body has no
    // final line break, and none is added.
    EXPECT_EQ(Repair("Subject: hi\r\n\r\nbody"),
              "From: <unknown.sender@mailvane.invalid>\r\nSubject: hi\r\n\r\nbody");
    // An invalid Reply-To gives no fallback; a later valid Sender does.
    EXPECT_EQ(Repair("Reply-To: nobody\r\nSender: s@x.org\r\n\r\n"),
              "From: <s@x.org>\r\nReply-To: nobody <unknown.sender@mailvane.invalid>\r\n"
              "Sender: <s@x.org>\r\n\r\n");
}

TEST(MessageNormalizer, RawBytesInAnEncodedWordAreConvertedOnce) {
    // Byte F6 stands raw inside a word that declares iso-8859-1. It must be read by that charset
    // and written as UTF-8 a single time; a second conversion would change the base64 text. The
    // line without a colon comes first to show that the field after it is still rewritten.
    const std::string repaired =
        Repair("From: a@x.org\r\nX broken\r\nSubject: =?iso-8859-1?Q?K\xF6ln?= ok\r\n\r\nbody\r\n");
    // The trailing "ok" must not remain as plain text after the word: the whole subject becomes
    // one encoded word. Only this field is searched for, so the rest of the output is not pinned
    // here.
    EXPECT_NE(repaired.find("Subject: =?UTF-8?B?S8O2bG4gb2s=?=\r\n"), std::string::npos)
        << repaired;
}

TEST(MessageNormalizer, RebuildsAddressFields) {
    // Pairs of field value and rebuilt value. Text without a usable address survives as the
    // display name in front of the placeholder address. A name holding a comma is encoded instead
    // of quoted. An encoded name in front of a good address keeps its exact spelling, lower-case
    // charset included, but when the address is unusable the name and the address text are encoded
    // together as one new word. A semicolon between two addresses is written as a comma.
    const std::pair<const char*, const char*> cases[] = {
        {"undisclosed-recipients:;",
         "=?UTF-8?B?dW5kaXNjbG9zZWQtcmVjaXBpZW50czo=?= <unknown.sender@mailvane.invalid>"},
        {"postmaster", "postmaster <unknown.sender@mailvane.invalid>"},
        {"Ann <smtp:ann@x.org>", "Ann <ann@x.org>"},
        {"\"Doe, Jane\" <jane@x.org>", "=?UTF-8?B?RG9lLCBKYW5l?= <jane@x.org>"},
        {"=?utf-8?B?SsO8cmdlbg==?= <j@x.de>", "=?utf-8?B?SsO8cmdlbg==?= <j@x.de>"},
        {"a@x.org; b@y.org", "<a@x.org>, <b@y.org>"},
        {"Bob <bob at example dot com>",
         "Bob bob at example dot com <unknown.sender@mailvane.invalid>"},
        {"=?utf-8?Q?J=C3=B6rg?= <joerg at x.org>",
         "=?UTF-8?B?SsO2cmcgam9lcmcgYXQgeC5vcmc=?= <unknown.sender@mailvane.invalid>"},
    };
    for (auto [value, rebuilt] : cases) {
        EXPECT_EQ(mail::RepairAddressList(value).value, rebuilt) << value;
    }
}

TEST(MessageNormalizer, HeaderPassRules) {
    // Each line breaks or exercises one header rule, and the body mixes LF with CR LF to show that
    // body line endings are left alone.
    std::string text =
        "From a@x.org Mon Jan  1 00:00:00 2024\r\n"  // mbox separator
        "From: a@x.org\r\n"
        "Message-ID: no-brackets@x.org\r\n"
        "References: <a@x.org> <b@x.org>\r\n"
        "Subject: folded\r\n  subject\r\n"
        "X-Empty:\r\n"
        "X-Latin: caf\xE9\r\n"
        "X-Mailer: test\r\n"
        "Content-Type: text/plain; charset=utf-8; format=flowed\r\n"
        "\r\n"
        "Body line\n"
        "second\r\n";
    // Dropped here are the mbox line, the Message-ID without angle brackets and the field with an
    // empty value. The fold becomes one space, the raw byte E9 becomes the UTF-8 pair C3 A9, and
    // parameter values gain quotes.
    EXPECT_EQ(Repair(text),
              "From: <a@x.org>\r\n"
              "References: <a@x.org> <b@x.org>\r\n"
              "Subject: folded subject\r\n"
              "X-Latin: caf\xC3\xA9\r\n"
              "X-Mailer: test\r\n"
              "Content-Type: text/plain; charset=\"utf-8\"; format=\"flowed\"\r\n"
              "\r\n"
              "Body line\n"
              "second\r\n");
    // Beyond what repair drops, strip removes References, both remaining X- fields and the format
    // parameter, but keeps charset, which a reader needs to decode the body.
    EXPECT_EQ(Strip(text),
              "From: <a@x.org>\r\n"
              "Subject: folded subject\r\n"
              "Content-Type: text/plain; charset=\"utf-8\"\r\n"
              "\r\n"
              "Body line\n"
              "second\r\n");
    // A header block without an empty line after it.
    EXPECT_EQ(Repair("From: a@x.org\nSubject: x"), "From: <a@x.org>\nSubject: x\n\n");
}

TEST(MessageNormalizer, RenamesBadBoundariesInParametersAndDelimiterLines) {
    // Two nested multiparts with bad boundaries, one for its apostrophe and one for a byte outside
    // ASCII, and a text part whose boundary holds a tab, which is left as it is.
    std::string text =
        "From: a@x.org\r\n"
        "Content-Type: multipart/mixed; boundary=\"it's bad\"\r\n\r\n"
        "--it's bad\r\n"
        "Content-Type: multipart/alternative; boundary=\"caf\xE9\"\r\n\r\n"
        "--caf\xE9\r\n\r\ntext\r\n--caf\xE9--\r\n"
        "--it's bad\r\nContent-Type: text/plain; boundary=\"tab\tok\"\r\n\r\nx\r\n"
        "--it's bad--\r\n";
    // Renaming edits its argument in place, so it works on a copy.
    std::string out = text;
    mail::RenameBadBoundaries(out);
    // A new name is a prefix, the index of the boundary in order of first appearance, and the byte
    // length of the old one. "it's bad" comes first and has 8 bytes, giving 0_8; the second has 4
    // bytes, giving 1_4. Parameter, opening and closing lines must all receive the same name, or
    // the parts could no longer be found.
    EXPECT_EQ(out,
              "From: a@x.org\r\n"
              "Content-Type: multipart/mixed; boundary=\"MailvaneBoundary0_8\"\r\n\r\n"
              "--MailvaneBoundary0_8\r\n"
              "Content-Type: multipart/alternative; boundary=\"MailvaneBoundary1_4\"\r\n\r\n"
              "--MailvaneBoundary1_4\r\n\r\ntext\r\n--MailvaneBoundary1_4--\r\n"
              "--MailvaneBoundary0_8\r\nContent-Type: text/plain; boundary=\"tab\tok\"\r\n\r\nx\r\n"
              "--MailvaneBoundary0_8--\r\n");

    // An unclosed quote stops the search; what was found before is still renamed.
    std::string unclosed = "boundary=c'd; boundary=\"a'b\" boundary=\"open ... boundary=e'f";
    mail::RenameBadBoundaries(unclosed);
    // The unquoted c'd and the quoted a'b each have 3 bytes and take indexes 0 and 1. The value
    // e'f lies behind the quote that never closes, so it is not seen as a parameter.
    EXPECT_EQ(unclosed,
              "boundary=MailvaneBoundary0_3; boundary=\"MailvaneBoundary1_3\" boundary=\"open ... "
              "boundary=e'f");

    // The name is printed when a case fails, since the texts themselves are hard to tell apart in
    // a log.
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // A delimiter must start a line and carry the full boundary, followed at most by the closing
    // dashes and blanks, which are kept. A blank inside a quoted boundary is part of it: "a' " has
    // length 3, so the line "--a'" without that blank is no delimiter and stays. A repeated
    // boundary reuses its first index, so x' is 0 and y' is 1 although x' appears again later. The
    // last line of a text counts even without a line break.
    const Case cases[] = {
        {"body text keeps the same bytes",
         "Content-Type: multipart/mixed; boundary=\"'\"\n\n--'\nContent-Type: text/plain\n\n"
         "It's Bob's book.\n--'x is no delimiter\n--'--\n",
         "Content-Type: multipart/mixed; boundary=\"MailvaneBoundary0_1\"\n\n"
         "--MailvaneBoundary0_1\nContent-Type: text/plain\n\nIt's Bob's book.\n"
         "--'x is no delimiter\n--MailvaneBoundary0_1--\n"},
        {"padding after a delimiter", "boundary=a'b\r\n--a'b \t\r\n--a'b--  \r\n",
         "boundary=MailvaneBoundary0_3\r\n--MailvaneBoundary0_3 \t\r\n"
         "--MailvaneBoundary0_3--  \r\n"},
        {"boundary ending in a blank", "boundary=\"a' \"\n--a' \n--a' --\n--a'\n",
         "boundary=\"MailvaneBoundary0_3\"\n--MailvaneBoundary0_3\n--MailvaneBoundary0_3--\n"
         "--a'\n"},
        {"the same boundary twice keeps one index",
         "boundary=\"x'\"; boundary=y'; boundary=\"x'\"\n--y'\n--x'",
         "boundary=\"MailvaneBoundary0_2\"; boundary=MailvaneBoundary1_2; "
         "boundary=\"MailvaneBoundary0_2\"\n--MailvaneBoundary1_2\n--MailvaneBoundary0_2"},
        {"delimiter not at a line start", "boundary=\"q'\"\n x--q'\n--q'\n",
         "boundary=\"MailvaneBoundary0_2\"\n x--q'\n--MailvaneBoundary0_2\n"},
        {"no bad boundary", "boundary=ok\n--ok\nIt's\n", "boundary=ok\n--ok\nIt's\n"},
    };
    for (const auto& c : cases) {
        std::string out = c.text;
        mail::RenameBadBoundaries(out);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(MessageNormalizer, RenamesManyBadBoundariesInOnePass) {
    // Each distinct bad boundary once cost a pass over the whole text.
    constexpr int kParts = 20000;
    std::string text = "Content-Type: multipart/mixed; boundary=\"top'\"\r\n\r\n";
    // Every round adds a distinct boundary, b'0 to b'19999, so the number of names to replace
    // grows together with the text. Work that multiplies the two would make this test very slow.
    for (int i = 0; i < kParts; ++i) {
        const std::string b = "b'" + std::to_string(i);
        text += "--top'\r\nContent-Type: multipart/alternative; boundary=\"" + b + "\"\r\n\r\n--" +
                b + "\r\n\r\ntext\r\n--" + b + "--\r\n";
    }
    text += "--top'--\r\n";
    mail::RenameBadBoundaries(text);
    // The input has apostrophes only in boundaries, so finding none proves that every parameter
    // and delimiter line was renamed.
    EXPECT_EQ(text.find('\''), std::string::npos);
    // The outer boundary takes index 0, so b'0 gets 1 and b'19999 gets 20000. That last boundary
    // has 7 bytes: the letter, the apostrophe and five digits.
    const std::string last = "MailvaneBoundary" + std::to_string(kParts) + "_7";
    EXPECT_NE(text.find("boundary=\"" + last + "\"\r\n\r\n--" + last + "\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("--MailvaneBoundary0_4--\r\n"));
}

TEST(MessageNormalizer, RebuildsContentHeaders) {
    // Field name, value, mode and the whole rebuilt line. A type without a slash falls back to
    // application/octet-stream and a malformed disposition to attachment, with the parameters
    // kept. A charset holding an escaped quote is dropped alone, and the name after it stays. The
    // numbered filename pieces join into one filename. Characters not allowed in a parameter name
    // are removed, so na/m plus a raw byte becomes nam, and a parameter with no name disappears.
    // Strip keeps boundary and charset but not name.
    const std::tuple<const char*, const char*, NormalizerMode, const char*> cases[] = {
        {"Content-Type", "", NormalizerMode::kRepair, "Content-Type: application/octet-stream"},
        {"Content-Type", "text plain; charset=us-ascii", NormalizerMode::kRepair,
         "Content-Type: application/octet-stream; charset=\"us-ascii\""},
        {"Content-Disposition", "attach,ment; filename=a.txt", NormalizerMode::kRepair,
         "Content-Disposition: attachment; filename=\"a.txt\""},
        {"Content-Disposition", "attachment; filename=\"caf\xE9.txt\"", NormalizerMode::kRepair,
         "Content-Disposition: attachment; filename=\"=?UTF-8?B?Y2Fmw6kudHh0?=\""},
        {"Content-Type", "text/plain; charset=\"ut\\\"f\"; name=x", NormalizerMode::kRepair,
         "Content-Type: text/plain; name=\"x\""},
        {"Content-Disposition",
         "attachment; size=3; filename*0*=iso-8859-1'fr'R%E9sum; filename*1=\"e.pdf\"",
         NormalizerMode::kRepair,
         "Content-Disposition: attachment; size=\"3\"; filename=\"=?UTF-8?B?UsOpc3VtZS5wZGY=?=\""},
        {"Content-Type", "text/plain; na/m\xE9=1; =2; charset=utf-8", NormalizerMode::kRepair,
         "Content-Type: text/plain; nam=\"1\"; charset=\"utf-8\""},
        {"Content-Type", "multipart/mixed; boundary=\"b1\"; charset=utf-8; name=x",
         NormalizerMode::kStrip,
         "Content-Type: multipart/mixed; boundary=\"b1\"; charset=\"utf-8\""},
    };
    for (auto [name, value, mode, rebuilt] : cases) {
        mail::HeaderField field{name, value, 1};
        EXPECT_EQ(mail::RebuildContentHeader(field, mode), rebuilt) << value;
    }
}

// A part's Content-ID without angle brackets is kept in them; one that is no id is dropped.
TEST(MessageNormalizer, PartContentIds) {
    // An empty second value means that the whole Content-ID line must disappear.
    const std::pair<const char*, const char*> cases[] = {
        {"Content-ID: <logo@x>", "Content-ID: <logo@x>\r\n"},
        {"Content-ID: logo@x", "Content-ID: <logo@x>\r\n"},
        {"Content-ID: image001.png@01D2", "Content-ID: <image001.png@01D2>\r\n"},
        {"Content-ID: two words", ""},
        {"Content-ID: <a@x> junk", ""},
    };
    for (auto [line, kept] : cases) {
        const std::string repaired = Repair(
            std::string("From: a@x.org\r\nContent-Type: multipart/related; boundary=r\r\n\r\n"
                        "--r\r\nContent-Type: image/png\r\n") +
            line + "\r\n\r\nPNG\r\n--r--\r\n");
        // The expected id line sits between the type line and the empty line before the body. With
        // an empty value the two must touch, so the same search also proves that a bad id is gone.
        EXPECT_NE(repaired.find("Content-Type: image/png\r\n" + std::string(kept) + "\r\nPNG"),
                  std::string::npos)
            << line << "\n"
            << repaired;
    }
}

// An attached message keeps its bytes through both modes; the part headers around it are
// rebuilt.
TEST(MessageNormalizer, AttachedMessagesStayAsWritten) {
    // Holds what would be rewritten outside an attached message: a bare From address, an id
    // without brackets, unquoted parameters, and a line with a single space where the empty line
    // belongs.
    const std::string inner =
        "From: b@x.org\r\nContent-Type: multipart/alternative; boundary=in\r\n"
        "Content-ID: part1\r\n \r\n"
        "--in\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nhi\r\n--in--\r\n\r\n";
    const std::string message =
        "From: a@x.org\r\nContent-Type: multipart/mixed; boundary=out\r\n\r\n"
        "--out\r\nContent-Type: message/rfc822; name=a.eml\r\n\r\n" +
        inner + "--out\r\nContent-Type: text/plain; name=b.txt\r\n\r\nafter\r\n--out--\r\n";
    // Both modes run on the same input, because neither may touch the attached bytes.
    for (const std::string& rewritten : {Repair(message), Strip(message)}) {
        EXPECT_NE(rewritten.find("\r\n\r\n" + inner + "--out\r\n"), std::string::npos) << rewritten;
        EXPECT_NE(rewritten.find("--out\r\nContent-Type: text/plain"), std::string::npos);
        // Repair would write this name in quotes and strip would drop it, so the unquoted form is
        // absent in both modes once the header has been rebuilt.
        EXPECT_EQ(rewritten.find("name=b.txt"), std::string::npos) << rewritten;
    }
}

// An attached message ends at a delimiter line of a multipart around it, with blanks after it or
// closing, and at no other line; the part headers after it are rebuilt.
TEST(MessageNormalizer, AttachedMessageEndsAtADelimiterLine) {
    struct Case {
        const char* boundary;
        const char* line;
        bool ends;
    };
    // Only blanks or the closing dashes may follow the boundary. With the boundary "out--", the
    // line "--out--" opens a part and "--out----" closes the multipart, so the dashes must be
    // matched after the full boundary and not cut off first.
    const Case cases[] = {
        {"out", "--out", true},    {"out", "--out \t", true},  {"out", "--out--", true},
        {"out", "--out-- ", true}, {"out--", "--out--", true}, {"out--", "--out----", true},
        {"out", "--outer", false}, {"out", "--out---", false}, {"out", "--out x", false},
        {"out", "-- out", false},  {"out--", "--out", false},
    };
    for (const Case& c : cases) {
        const std::string boundary = c.boundary;
        // The line under test stands inside the attached message, followed by a header with an
        // unquoted name. Whether that name is rewritten tells whether the attachment had ended
        // there.
        const std::string message =
            "From: a@x.org\r\nContent-Type: multipart/mixed; boundary=" + boundary + "\r\n\r\n--" +
            boundary + "\r\nContent-Type: message/rfc822\r\n\r\nFrom: b@x.org\r\n\r\nhi\r\n" +
            c.line + "\r\nContent-Type: text/plain; name=b.txt\r\n\r\nafter\r\n--" + boundary +
            "--\r\n";
        for (const std::string& rewritten : {Repair(message), Strip(message)}) {
            // The unquoted name must vanish exactly when the line ends the attached message. If it
            // does not end there, the header is still attached content and keeps its bytes.
            EXPECT_EQ(rewritten.find("name=b.txt") == std::string::npos, c.ends)
                << c.boundary << " " << c.line << "\n"
                << rewritten;
        }
    }
}

TEST(MessageNormalizer, ReportsOnlyRealRewrites) {
    // Receives the rewritten text when a call reports a change.
    std::string out;
    EXPECT_FALSE(mail::RepairMessageText("", out));
    // The address already has angle brackets; with a bare one, repair would have something to
    // rewrite and return true.
    std::string clean = "From: <a@x.org>\r\nSubject: x\r\n\r\nbody\r\n";
    EXPECT_FALSE(mail::RepairMessageText(clean, out));
    // Nothing here is malformed, yet dropping the X- field alone counts as a rewrite in strip
    // mode.
    EXPECT_TRUE(mail::StripMessageText("From: <a@x.org>\r\nX-A: 1\r\n\r\nbody\r\n", out));
    EXPECT_EQ(out, "From: <a@x.org>\r\n\r\nbody\r\n");
}

}  // namespace
