/*
 * Covers a lenient walk that pulls the first plain text, the first HTML body and the attachment
 * names out of a message. Splitting by boundary, reading the media type and decoding a body are
 * tested as separate steps first, then the walk that combines them. Delimiters are matched
 * anywhere in the text, not only at line starts, and the expected pieces depend on that. The walk
 * writes into three output arguments and stops below a fixed nesting depth, so input it cannot use
 * shows up as empty results and not as an error.
 */
#include "mail/mime/fallback_part_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string_view>;

// Gathers the three outputs of one walk. The strings own their bytes, so a result stays valid
// after the message text is gone.
struct Walked {
    std::vector<std::string> names;
    std::string html;
    std::string text;
};

// Starts at depth 0, the level of the message itself, with empty outputs.
Walked Walk(std::string_view message) {
    Walked walked;
    mail::WalkFallbackParts(message, 0, walked.names, walked.html, walked.text);
    return walked;
}

TEST(FallbackPartWalk, SplitsAtTheDelimiterWhereverItStands) {
    struct Case {
        const char* label;
        std::string_view body;
        Pieces pieces;
    };
    // Text before the first delimiter and after the closing one is dropped. Without a closing
    // delimiter, the last piece runs to the end of the text. Line breaks at the edges of a piece
    // are cut and those inside it stay. In the mid-line case, the A directly behind the delimiter
    // becomes the start of the piece.
    const Case cases[] = {
        {"preamble dropped, closing ends",
         "preamble\r\n--b\r\none\r\n--b\r\ntwo\r\n--b--\r\nepilogue",
         {"one", "two"}},
        {"no closing delimiter", "--b\r\none\r\n--b\r\nlast part\r\n\r\n", {"one", "last part"}},
        {"mid-line delimiter, text after it joins the piece", "x--bA\r\ny--b--", {"A\r\ny"}},
        {"empty pieces left out", "--b\r\n\r\n--b\n\n--b\r\nthree", {"three"}},
        {"no delimiter at all", "just text", {}},
        {"line breaks inside a piece kept",
         "--b\n\nline 1\n\nline 2\n\n--b--",
         {"line 1\n\nline 2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail::SplitByBoundary(c.body, "b"), c.pieces) << c.label;
    }
    // An empty boundary would make every "--" a delimiter, so it gives no pieces at all.
    EXPECT_TRUE(mail::SplitByBoundary("--\r\nx\r\n--", "").empty());
}

TEST(FallbackPartWalk, MediaTypesAndBodyDecoding) {
    // Parameters are cut at the semicolon, blanks are trimmed and the result is lowered, so
    // callers can compare it directly.
    EXPECT_EQ(mail::FallbackMediaType(" Text/HTML ; charset=utf-8"), "text/html");
    EXPECT_EQ(mail::FallbackMediaType("TEXT/plain"), "text/plain");
    EXPECT_EQ(mail::FallbackMediaType(""), "");
    // Trimmed as the raw part walk trims: a vertical tab or form feed is no white space here.
    EXPECT_EQ(mail::FallbackMediaType("\r\n text/html\t"), "text/html");
    EXPECT_EQ(mail::FallbackMediaType("\vtext/html\f"), "\vtext/html\f");

    // Body, transfer encoding and charset go in; the decoded text is expected as UTF-8.
    struct Case {
        std::string_view body, encoding, charset;
        std::string decoded;
    };
    // Encoding names match in any case and with blanks around them. A quoted-printable line ending
    // in "=" joins the next one, and a broken escape such as =ZZ is kept as text. Base64 skips
    // characters outside its alphabet. An unknown encoding or charset does not lose the text: the
    // bytes pass through as they can.
    const Case cases[] = {
        {"SGFsbMO2", " BASE64 ", "utf-8", "Hall\xC3\xB6"},
        {"Hall=F6 Welt=\r\n!", "Quoted-Printable", "iso-8859-1", "Hall\xC3\xB6 Welt!"},
        {"caf\xE9", "8bit", "", "caf\xC3\xA9"},  // not UTF-8, no charset: read as Windows-1252
        {"\xF0\xD2\xC9\xD7\xC5\xD4", "", "koi8-r",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {"=ZZ stays", "quoted-printable", "us-ascii", "=ZZ stays"},
        {"!!SGk=!!", "base64", "no-such-charset", "Hi"},
        {"plain \xE2\x82\xAC", "x-unknown", "", "plain \xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail::DecodeFallbackBody(c.body, c.encoding, c.charset), c.decoded) << c.body;
    }
}

TEST(FallbackPartWalk, FindsFirstBodiesAndAttachmentNames) {
    // The outer multipart holds a nested alternative, a second HTML part and several parts with
    // and without names, so one walk shows which of them is chosen for each output.
    const std::string message =
        "Content-Type: multipart/mixed; boundary=\"outer\"\r\n\r\n"
        "--outer\r\n"
        "Content-Type: multipart/alternative; boundary=inner\r\n\r\n"
        "--inner\r\n"
        "Content-Type: text/plain; charset=iso-8859-1\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
        "Gr=FC=DFe\r\n"
        "--inner\r\n"
        "Content-Type: text/html; charset=utf-8\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\n"
        "PHA+SGk8L3A+\r\n"
        "--inner--\r\n"
        "--outer\r\n"
        "Content-Type: text/html\r\n\r\n"
        "<p>second html</p>\r\n"
        "--outer\r\n"
        "Content-Type: application/pdf\r\n"
        "Content-Disposition: attachment; filename=\"report.pdf\"\r\n\r\n"
        "JVBERi0=\r\n"
        "--outer\r\n"
        "Content-Type: application/octet-stream\r\n"
        "Content-Disposition: ATTACHMENT\r\n\r\n"
        "AAAA\r\n"
        "--outer\r\n"
        "Content-Type: image/png; name=\"=?utf-8?B?QmlsZC5wbmc=?=\"\r\n\r\n"
        "iVBO\r\n"
        "--outer\r\n"
        "Content-Type: text/plain\r\n"
        "Content-Disposition: inline; filename*=utf-8''notes%20%C3%A4.txt\r\n\r\n"
        "a text file with a name is an attachment\r\n"
        "--outer\r\n"
        "Content-Type: image/gif\r\n\r\n"
        "R0lG\r\n"
        "--outer--\r\n";
    Walked walked = Walk(message);
    // The literal is split because the letter e is a hex digit and would otherwise be read as part
    // of the \x9F escape.
    EXPECT_EQ(walked.text,
              "Gr\xC3\xBC\xC3\x9F"
              "e");
    // The nested HTML part comes first in the text, so the later one in the outer multipart is
    // ignored.
    EXPECT_EQ(walked.html, "<p>Hi</p>");
    // Names keep the order of the parts. An attachment without a file name is listed as
    // "(attachment)", and a name parameter on Content-Type is enough for the image. The GIF has
    // neither a name nor a disposition and is left out. The named text part is listed although it
    // is marked inline.
    EXPECT_EQ(walked.names, (std::vector<std::string>{"report.pdf", "(attachment)", "Bild.png",
                                                      "notes \xC3\xA4.txt"}));
}

TEST(FallbackPartWalk, UntypedAndHeaderlessPartsAreText) {
    // A part without Content-Type counts as plain text; a part without any header keeps all its
    // paragraphs, the first one too.
    EXPECT_EQ(Walk("Subject: s\r\n\r\nno content type\r\n").text, "no content type\r\n");
    Walked headerless = Walk(
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
        "--b\r\n\r\nfirst paragraph\r\n\r\nsecond paragraph\r\n--b--\r\n");
    // Taking the text up to the first blank line as a header would lose the first paragraph. The
    // break before the delimiter is cut, while the one at the end of the message above stays
    // because no boundary follows it.
    EXPECT_EQ(headerless.text, "first paragraph\r\n\r\nsecond paragraph");
    // Junk after a delimiter does not hide the part's own head.
    Walked junk = Walk(
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
        "--b0_tail\r\nContent-Type: text/html\r\n\r\n<b>x</b>\r\n--b--\r\n");
    EXPECT_EQ(junk.html, "<b>x</b>");
}

TEST(FallbackPartWalk, UnusableMultipartsContributeNothing) {
    // In order: no boundary parameter, an empty boundary, a boundary that never occurs in the
    // body, and an image without a name. The text inside the first three must not be shown as a
    // body.
    const char* cases[] = {
        "Content-Type: multipart/mixed\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\nx\r\n",
        "Content-Type: multipart/mixed; boundary=\"\"\r\n\r\n--\r\n\r\nx\r\n",
        "Content-Type: multipart/mixed; boundary=zz\r\n\r\n--b\r\n\r\nx\r\n--b--\r\n",
        "Content-Type: image/png\r\n\r\niVBO\r\n",
    };
    for (const char* message : cases) {
        Walked walked = Walk(message);
        EXPECT_TRUE(walked.text.empty() && walked.html.empty() && walked.names.empty()) << message;
    }
}

TEST(FallbackPartWalk, NestingIsBoundedAtDepthSix) {
    // The message is depth 0; each level nests one multipart with its own boundary.
    auto nested = [](int multiparts) {
        std::string inner = "Content-Type: text/plain\r\n\r\ndeep text\r\n";
        // Builds from the inside out, so the highest number is innermost and b1 is the message's
        // own boundary. Delimiters match as prefixes, so a tenth level would clash: "--b10"
        // contains "--b1".
        for (int level = multiparts; level >= 1; --level) {
            std::string b = "b" + std::to_string(level);
            inner = "Content-Type: multipart/mixed; boundary=" + b + "\r\n\r\n--" + b + "\r\n" +
                    inner + "--" + b + "--\r\n";
        }
        return inner;
    };
    // Six multiparts: the text sits at depth 6 and is read; seven: it sits at depth 7.
    EXPECT_EQ(Walk(nested(6)).text, "deep text");
    EXPECT_EQ(Walk(nested(7)).text, "");
    Walked deep;
    // A walk that starts below the limit reads nothing, even for a plain text message without any
    // nesting.
    mail::WalkFallbackParts("Content-Type: text/plain\r\n\r\nx", 7, deep.names, deep.html,
                            deep.text);
    EXPECT_EQ(deep.text, "");
}

}  // namespace
