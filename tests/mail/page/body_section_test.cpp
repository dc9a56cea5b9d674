/*
 * Builds bodies from small messages written as strings and compares the resulting HTML with the
 * exact text expected. Most tests are tables: a row holds a whole message and the body it must
 * give, and the row's name is printed when it fails. The image tests share one related message and
 * vary only the page options or the target folder, so their results can be compared with each
 * other. BuildBody loads the text first and then builds the section, and it returns ok as false
 * with a test failure if loading fails. Assets land in the folder passed in, while the HTML points
 * at them under "assets/".
 */
#include "mail/page/body_section.h"

#include <gtest/gtest.h>

#include "mail/text/sanitizer_attributes.h"
#include "tests/mail/page/body_fixture.h"

namespace {

using body_fixture::BuildBody;
using body_fixture::Message;
using body_fixture::Multipart;
using body_fixture::Pre;

// Both header blocks end with the empty line that closes them, so a part is written as the block
// plus its body, and the block alone is a part with an empty body.
const std::string kPlain = "Content-Type: text/plain; charset=utf-8\n\n";
const std::string kHtml = "Content-Type: text/html; charset=utf-8\n\n";

// The rows fix the order of choice. HTML wins over plain text, an alternative shows one version,
// and mixed texts of the same kind are joined. A text part that is marked as an attachment or
// carries a file name is left out as long as the message has a text of its own, even an empty one.
// Only when there is no such text does an attached one become the body.
TEST(BodySection, ChoosesTheMessagesOwnText) {
    struct Case {
        const char* name;
        std::string text;
        std::string body;
    };
    // Line ends come out as CRLF whatever the message used, so "Hello\nworld" is expected as
    // "Hello\r\nworld". Two plain parts "one" and "two" with a picture between them give one pre
    // block holding "one\r\ntwo", while HTML parts are put together with no separator. Escaping
    // covers the angle brackets, the ampersand and the double quote; the apostrophe in "d's" stays
    // as it is.
    const Case cases[] = {
        {"plain", Message("Content-Type: text/plain\n", "Hello\nworld"), Pre("Hello\r\nworld")},
        {"no content type", Message("", "Just text"), Pre("Just text")},
        {"markup in a plain body is escaped", Message("", "a < b & \"c\" > d's"),
         Pre("a &lt; b &amp; &quot;c&quot; &gt; d's")},
        {"html", Message("Content-Type: text/html\n", "<p>Hi</p>"), "<p>Hi</p>"},
        {"alternative shows its html",
         Multipart("alternative", {kPlain + "plain version", kHtml + "<b>html version</b>"}),
         "<b>html version</b>"},
        {"alternative with only plain",
         Multipart("alternative", {kPlain + "first", kPlain + "second"}), Pre("first")},
        {"mixed plain texts joined by CRLF",
         Multipart("mixed", {kPlain + "one", "Content-Type: image/png\n\nPNG", kPlain + "two"}),
         Pre("one\r\ntwo")},
        {"mixed html texts joined with nothing between",
         Multipart("mixed", {kHtml + "<p>one</p>", kHtml + "<p>two</p>"}), "<p>one</p><p>two</p>"},
        {"html preferred to an earlier plain",
         Multipart("mixed", {kPlain + "plain", kHtml + "<i>html</i>"}), "<i>html</i>"},
        {"attached html file does not replace a plain body",
         Multipart("mixed", {kPlain + "the message",
                             "Content-Type: text/html; name=\"page.html\"\n"
                             "Content-Disposition: attachment; filename=\"page.html\"\n\n"
                             "<h1>attached page</h1>"}),
         Pre("the message")},
        {"attached html file before the body does not replace it",
         Multipart("mixed", {"Content-Type: text/html\nContent-Disposition: attachment\n\n"
                             "<h1>attached page</h1>",
                             kHtml + "<p>the message</p>"}),
         "<p>the message</p>"},
        {"attached text file named only by Content-Type is not appended",
         Multipart("mixed",
                   {kPlain + "the message", "Content-Type: text/plain; name=notes.txt\n\nnotes"}),
         Pre("the message")},
        {"inline text file with a file name is not appended",
         Multipart("mixed", {kHtml + "<p>body</p>",
                             "Content-Type: text/plain\n"
                             "Content-Disposition: inline; filename=\"log.txt\"\n\nlog"}),
         "<p>body</p>"},
        {"an empty own body is not replaced by an attached file",
         Multipart("mixed", {kPlain, "Content-Type: text/html; name=a.html\n\n<p>attached</p>"}),
         "<p><em>(No displayable body)</em></p>"},
        {"only text part is an attachment",
         Multipart("mixed", {"Content-Type: application/pdf\n\n%PDF",
                             "Content-Type: text/plain\n"
                             "Content-Disposition: attachment; filename=\"a.txt\"\n\nattached"}),
         Pre("attached")},
        {"only text parts are attachments: the first html is shown",
         Multipart("mixed", {"Content-Type: text/plain; name=a.txt\n\nplain file",
                             "Content-Type: text/html; name=a.html\n\n<p>first</p>",
                             "Content-Type: text/html; name=b.html\n\n<p>second</p>"}),
         "<p>first</p>"},
        {"no text part at all", Multipart("mixed", {"Content-Type: image/gif\n\nGIF89a"}),
         "<p><em>(No displayable body)</em></p>"},
        {"text of an attached message never becomes the body",
         Multipart("mixed", {"Content-Type: message/rfc822\n\n"
                             "From: inner@example.com\nSubject: inner\n\ninner body"}),
         "<p><em>(No displayable body)</em></p>"},
        {"other text subtypes are not shown",
         Message("Content-Type: text/calendar\n", "BEGIN:VCALENDAR"),
         "<p><em>(No displayable body)</em></p>"},
        {"related html inside alternative",
         Multipart("alternative",
                   {kPlain + "plain", "Content-Type: multipart/related; boundary=\"r\"\n\n--r\n" +
                                          kHtml + "<p>related html</p>\n--r--"}),
         "<p>related html</p>"},
    };
    // The row name goes into both messages, since a failure inside the loop would otherwise not
    // tell which message caused it.
    for (const auto& c : cases) {
        test_support::TempFolder assets;
        auto result = BuildBody(c.text, assets.path());
        EXPECT_TRUE(result.ok) << c.name << ": " << result.error;
        EXPECT_EQ(result.body, c.body) << c.name;
    }
}

// Header blocks that end without an empty line, and parts with more than one Content-Type, read
// as other mail readers read them.
TEST(BodySection, FindsTheBodyAfterDamagedHeaderBlocks) {
    // This header has no empty line at its end, so each row that uses it decides for itself how
    // the block stops.
    const std::string kHead = "From: Sender <sender@example.com>\nSubject: Test\n";
    struct Case {
        const char* name;
        std::string text;
        std::string body;
    };
    // A line of blanks is read by what comes after it. If a field or a continuation line follows,
    // it folds into the field above, which is why the Content-Type after "  \n" still makes the
    // body HTML. If ordinary text follows, it is already the first body line and is kept, as in "
    // \r\nHello world". In the row with "  folded", that line still belongs to Subject, and the
    // body starts with the " " line right after it.
    const Case cases[] = {
        {"header block ends at a line of blanks", kHead + "   \nHello world\nline 2\n",
         Pre("   \r\nHello world\r\nline 2\r\n")},
        {"header block ends at a line that is no field", kHead + "Hello world\n\nsecond\n",
         Pre("Hello world\r\n\r\nsecond\r\n")},
        {"a damaged line between fields stays in the block",
         kHead + "X broken line\nX-Mailer: m\n\nthe body\n", Pre("the body\r\n")},
        {"lines of blanks after the last continuation line begin the body",
         kHead + "   \n  folded\n \n\t\n\nthe body\n", Pre(" \r\n\t\r\n\r\nthe body\r\n")},
        {"a line of blanks between fields folds",
         kHead + "  \nContent-Type: text/html\n\n<p>html</p>\n", "<p>html</p>\r\n"},
        {"CRLF message ending its block at a non-field line",
         "From: a@example.com\r\nSubject: s\r\nHello\r\n", Pre("Hello\r\n")},
        {"a part takes its first Content-Type",
         Multipart("mixed", {"Content-Type: text/plain\nContent-Type: text/html\n\n<b>x</b>"}),
         Pre("&lt;b&gt;x&lt;/b&gt;")},
        {"part headers that run into the body end at the first non-field line",
         Multipart("mixed", {"Content-Type: text/plain\nHello part\nmore"}),
         Pre("Hello part\r\nmore")},
        {"part headers that end at a line of blanks",
         Multipart("mixed", {"Content-Type: text/html\n \n<p>after</p>"}), " \r\n<p>after</p>"},
    };
    // The rows hold text parts only and no pictures, so one folder can serve them all.
    test_support::TempFolder tmp;
    for (const auto& c : cases) {
        auto result = BuildBody(c.text, tmp.path());
        EXPECT_TRUE(result.ok) << c.name << ": " << result.error;
        EXPECT_EQ(result.body, c.body) << c.name;
    }
}

// The inputs are raw bytes in the charset named by the header, and the expected strings are UTF-8.
// The transfer encoding has to be undone before the charset is converted, because the charset
// describes the decoded bytes.
TEST(BodySection, ConvertsBodiesToUtf8) {
    struct Case {
        const char* name;
        std::string text;
        std::string body;
    };
    // In ISO-8859-1 the single byte E9 is "é", which takes two bytes in UTF-8. In the
    // quoted-printable row "=E9" is that same byte, "=" at a line end joins "soft" and "break",
    // and "=3D" is a literal equals sign. In UTF-7 "+APY-" stands for "ö" and "+-" for a plus
    // sign. With no charset declared, EF followed by "v" is not valid UTF-8, so the byte is read
    // as "ï". Parts with different charsets are converted one by one before they are joined.
    const Case cases[] = {
        {"latin-1", Message("Content-Type: text/plain; charset=iso-8859-1\n", "caf\xe9 cr\xe8me"),
         Pre("café crème")},
        {"koi8-r",
         Message("Content-Type: text/plain; charset=\"KOI8-R\"\n", "\xf0\xd2\xc9\xd7\xc5\xd4"),
         Pre("Привет")},
        {"shift_jis html",
         Message("Content-Type: text/html; charset=shift_jis\n", "<p>\x93\xfa\x96\x7b\x8c\xea</p>"),
         "<p>日本語</p>"},
        {"base64",
         Message("Content-Type: text/plain; charset=utf-8\n"
                 "Content-Transfer-Encoding: base64\n",
                 "SGVsbG8gd8O2cmxk\n"),
         Pre("Hello wörld")},
        {"quoted-printable latin-1",
         Message("Content-Type: text/plain; charset=iso-8859-1\n"
                 "Content-Transfer-Encoding: quoted-printable\n",
                 "caf=E9 soft=\nbreak =3D done"),
         Pre("café softbreak = done")},
        {"undeclared charset that is not utf-8", Message("", "na\xefve"), Pre("naïve")},
        {"utf-7", Message("Content-Type: text/plain; charset=utf-7\n", "K+APY-ln +- mehr"),
         Pre("Köln + mehr")},
        {"parts in different charsets",
         Multipart("mixed", {"Content-Type: text/plain; charset=iso-8859-1\n\n\xe9t\xe9",
                             "Content-Type: text/plain; charset=koi8-r\n\n\xc4\xc1"}),
         Pre("été\r\nда")},
    };
    for (const auto& c : cases) {
        test_support::TempFolder assets;
        auto result = BuildBody(c.text, assets.path());
        EXPECT_TRUE(result.ok) << c.name;
        EXPECT_EQ(result.body, c.body) << c.name;
    }
}

// One message for all the image tests. Its HTML refers to the same picture twice, with different
// letter case and different quotes, refers once to an id that no part has, and holds a script. The
// PNG has a Content-ID, and the JPEG is inline but has none. The string is put together at program
// start from kHtml, so it has to stay below kHtml in this file.
const std::string kRelated = Multipart(
    "related",
    {kHtml + "<p>Logo: <img src=\"cid:Logo@Example\"> again <img src='CID:logo@example'></p>"
             "<img src=\"cid:missing@example\"><script>alert(1)</script>",
     "Content-Type: image/png\nContent-ID: <Logo@Example>\nContent-Transfer-Encoding: base64\n\n"
     "iVBORw0KGgo=",
     "Content-Type: image/jpeg\nContent-Disposition: inline\n\nJPEGDATA"});

// Without sanitising, the references that can be resolved are the only thing that changes in the
// HTML.
TEST(BodySection, PointsInlineImagesAtTheirAssets) {
    test_support::TempFolder assets;
    auto result = BuildBody(kRelated, assets.path());
    ASSERT_TRUE(result.ok) << result.error;
    // Both spellings of the id lead to asset_1.png and each tag keeps its own quotes. The unknown
    // id and the script are left exactly as written.
    EXPECT_EQ(result.body,
              "<p>Logo: <img src=\"assets/asset_1.png\"> again <img src='assets/asset_1.png'></p>"
              "<img src=\"cid:missing@example\"><script>alert(1)</script>");
    // The collected text keeps the references as the message wrote them, so it must be taken
    // before the asset addresses are put in.
    EXPECT_EQ(result.collected.find("assets/"), std::string::npos);
    EXPECT_NE(result.collected.find("cid:Logo@Example"), std::string::npos);
    EXPECT_EQ(test_support::ReadFile(assets / "asset_1.png"), "\x89PNG\r\n\x1a\n");
    // The JPEG is written and numbered although it has no Content-ID by which the HTML could refer
    // to it.
    EXPECT_EQ(test_support::ReadFile(assets / "asset_2.jpg"), "JPEGDATA");
    // The count is of decoded bytes: the PNG signature has 8, not the 12 characters of its base64
    // text, and "JPEGDATA" has 8 more.
    EXPECT_EQ(result.inlineBytes, 8u + 8u);
}

// Sanitising must not break the link between the HTML and the written files: the picture keeps the
// address it has in the unsanitised body.
TEST(BodySection, SanitisesWithTheSameAssets) {
    mail::PageOptions options;
    options.sanitize = true;
    test_support::TempFolder assets;
    auto result = BuildBody(kRelated, assets.path(), options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body.find("script"), std::string::npos) << result.body;
    EXPECT_NE(result.body.find("src=\"assets/asset_1.png\""), std::string::npos) << result.body;
    // This covers the missing id as well. The unsanitised body keeps that reference, the sanitised
    // one must not.
    EXPECT_EQ(result.body.find("cid:"), std::string::npos) << result.body;
    EXPECT_TRUE(std::filesystem::exists(assets / "asset_1.png"));
}

// Turning images off has to work on both paths, which get rid of the pictures in different ways.
TEST(BodySection, WithoutImagesWritesNoAssets) {
    for (bool sanitize : {false, true}) {
        mail::PageOptions options;
        options.includeImages = false;
        options.sanitize = sanitize;
        test_support::TempFolder assets;
        auto result = BuildBody(kRelated, assets.path(), options);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(std::filesystem::is_empty(assets.path()));
        EXPECT_EQ(result.inlineBytes, 0u);
        EXPECT_EQ(result.body.find("assets/"), std::string::npos) << result.body;
        if (sanitize) {
            // The sanitiser keeps a picture's place and fills it with the blank image.
            EXPECT_NE(result.body.find(mail::kBlankImage), std::string::npos) << result.body;
        } else {
            // Here whole img tags are cut out, also the one with the unknown id. The blanks on
            // either side of the first tag remain, hence the two spaces in "Logo:  again".
            EXPECT_EQ(result.body, "<p>Logo:  again </p><script>alert(1)</script>");
        }
    }
}

// The prefix has to appear both in the address in the HTML and in the file name on disk, or the
// page would point at a file that does not exist.
TEST(BodySection, AssetNamesCarryThePrefix) {
    mail::PageOptions options;
    options.assetPrefix = "m3_";
    test_support::TempFolder assets;
    auto result = BuildBody(kRelated, assets.path(), options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_NE(result.body.find("src=\"assets/m3_asset_1.png\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(assets / "m3_asset_2.jpg"));
}

// One asset that cannot be written makes the whole section fail, although WriteInlineAssets itself
// goes on to the remaining parts after such an error.
TEST(BodySection, FailsWhenAnAssetCannotBeWritten) {
    test_support::TempFolder work;
    // The assets folder is made with the first asset; below a file it cannot be.
    test_support::WriteFile(work / "file", "");
    auto result = BuildBody(kRelated, work / "file" / "assets");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Cannot write inline asset.");
    // A folder that merely does not exist yet is no error, because it is made on demand.
    EXPECT_TRUE(BuildBody(kRelated, work / "no-such-folder").ok);
    EXPECT_TRUE(std::filesystem::exists(work / "no-such-folder" / "asset_1.png"));

    // Without images nothing is written, so a folder that cannot be made does no harm.
    mail::PageOptions options;
    options.includeImages = false;
    EXPECT_TRUE(BuildBody(kRelated, work / "file" / "assets", options).ok);
}

}  // namespace
