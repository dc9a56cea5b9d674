// The page step and the naming rules on small documents built in memory.

#include "mail/pdf/page_links.h"

#include <gtest/gtest.h>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "mail/pdf/attachment_pass_context.h"
#include "mail/pdf/embedded_files.h"
#include "mail/pdf/packed_types.h"
#include "tests/mail/pdf/pdf_test_support.h"

namespace {

using mail::AttachmentPassCounters;
using pdf_test::Describe;

// Url puts this token into link addresses and links_ hands it to the attachment pass, which treats
// a link as its own only when the tokens agree. The same message and attachment numbers under
// another token count as foreign.
const std::string kToken = "00112233445566778899aabbccddeeff";

QPDFObjectHandle Parse(QPDF& pdf, const std::string& text) {
    return QPDFObjectHandle::parse(&pdf, text);
}

// The uri goes unescaped into a PDF literal string, so a backslash or an unpaired parenthesis in
// it would change the object. The rect is pasted in as it stands too, which lets a test pass a
// malformed one.
QPDFObjectHandle LinkTo(QPDF& pdf, const std::string& uri, const std::string& rect) {
    return Parse(pdf, "<< /Type /Annot /Subtype /Link /Rect " + rect +
                          " /Border [0 0 0] /A << /S /URI /URI (" + uri + ") >> >>");
}

class PageLinksTest : public ::testing::Test {
protected:
    void SetUp() override { pdf_.emptyPDF(); }

    // A null annots leaves the page without an /Annots key, while an indirect array is stored as a
    // reference and keeps its object number. The false argument appends the page, so the last of
    // getAllPages is the one just added.
    QPDFObjectHandle AddPage(QPDFObjectHandle annots) {
        QPDFObjectHandle page = pdf_.makeIndirectObject(
            Parse(pdf_, "<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>"));
        if (!annots.isNull()) page.replaceKey("/Annots", annots);
        QPDFPageDocumentHelper(pdf_).addPage(QPDFPageObjectHelper(page), false);
        return pdf_.getAllPages().back();
    }

    std::string Url(int32_t message, int32_t attachment) {
        return mail::MakeAttachmentLinkUrl(kToken, message, attachment);
    }

    QPDF pdf_;
    test_support::TempFolder tmp_;
    // Starts without entries: a test fills them in before it builds its AttachmentPassContext, and
    // reads counters_ once the calls are done.
    mail::LinkContext links_{kToken, 0, {}};
    AttachmentPassCounters counters_;
};

TEST_F(PageLinksTest, FileAttachmentTakesTheLinkRectangleInOrder) {
    // The rectangle gives its right and top edges first. Put in order it becomes [100 680 200
    // 700], and the appearance box has the same size placed at the origin: 200 - 100 = 100 wide
    // and 700 - 680 = 20 high.
    QPDFObjectHandle link = LinkTo(pdf_, Url(0, 0), "[200 700 100 680]");
    link.replaceKey("/Dest", Parse(pdf_, "[null /XYZ 0 0 0]"));
    link.replaceKey("/H", QPDFObjectHandle::newName("/I"));
    link.replaceKey("/QuadPoints", Parse(pdf_, "[1 2 3 4 5 6 7 8]"));
    link.replaceKey("/PA", Parse(pdf_, "<< /S /URI /URI (x) >>"));
    // Made indirect so that it has an object number of its own. Direct objects report 0 0, so with
    // one of those the /FS comparison below would hold for any other direct object too.
    QPDFObjectHandle filespec = pdf_.makeIndirectObject(Parse(pdf_, "<< /Type /Filespec >>"));
    ASSERT_TRUE(mail::ConvertLinkToFileAttachment(pdf_, link, filespec, "notes.txt"));

    EXPECT_EQ(link.getKey("/Rect").unparse(), "[ 100 680 200 700 ]");
    EXPECT_EQ(link.getKey("/AP").getKey("/N").getDict().getKey("/BBox").unparse(),
              "[ 0 0 100 20 ]");
    EXPECT_EQ(link.getKey("/FS").getObjGen(), filespec.getObjGen());
    // The conversion changes the link's dictionary in place, so the entries that served the link
    // have to be taken out, or they would stay on the file attachment. /Border is kept.
    for (const char* key : {"/A", "/Dest", "/H", "/PA", "/QuadPoints"}) {
        EXPECT_FALSE(link.hasKey(key)) << key;
    }
    EXPECT_TRUE(link.hasKey("/Border"));
    EXPECT_TRUE(link.getKey("/Subtype").isNameAndEquals("/FileAttachment"));
}

TEST_F(PageLinksTest, RectangleThatIsNotFourNumbersLeavesTheLinkAlone) {
    for (const char* rect : {"[100 680 200]", "[100 680 200 (700)]", "[100 680 200 700 1]"}) {
        SCOPED_TRACE(rect);
        QPDFObjectHandle link = LinkTo(pdf_, Url(0, 0), rect);
        const std::string before = link.unparse();
        EXPECT_FALSE(mail::ConvertLinkToFileAttachment(pdf_, link, QPDFObjectHandle::newNull(),
                                                       "notes.txt"));
        // Comparing the whole text shows that a refused conversion leaves none of its changes
        // behind, so the annotation is still a complete link when false comes back.
        EXPECT_EQ(link.unparse(), before);
    }
}

TEST_F(PageLinksTest, LinkUriReadsOnlyUriActionsOfLinks) {
    struct Case {
        const char* annotation;
        const char* uri;
    };
    // Only a /Link dictionary with a /URI action and a string address yields text; the other
    // shapes give an empty string. The address may be written in hex: <68747470> reads as "http".
    // The last row is an array, not a dictionary.
    const std::vector<Case> cases = {
        {"<< /Subtype /Link /A << /S /URI /URI (https://a.example/) >> >>", "https://a.example/"},
        {"<< /Subtype /Link /A << /S /URI /URI <68747470> >> >>", "http"},
        {"<< /Subtype /Widget /A << /S /URI /URI (x) >> >>", ""},
        {"<< /Subtype /Link /Dest [null /Fit] >>", ""},
        {"<< /Subtype /Link /A << /S /GoTo /D [null /Fit] >> >>", ""},
        {"<< /Subtype /Link /A << /S /URI /URI /NotAString >> >>", ""},
        {"[ /Subtype /Link ]", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mail::LinkUri(Parse(pdf_, c.annotation)), c.uri) << c.annotation;
    }
}

TEST_F(PageLinksTest, PagesWithoutOwnLinksAreNotTouched) {
    // This entry has the same numbers, 0 and 0, as the foreign link below, so the token alone
    // keeps the two apart.
    links_.entries = {pdf_test::StagedEntry(tmp_.path(), 0, 0, "a.txt", "text/plain", "a")};
    const std::string foreign = mail::MakeAttachmentLinkUrl(std::string(32, 'f'), 0, 0);
    QPDFObjectHandle sharedAnnots = pdf_.makeIndirectObject(QPDFObjectHandle::newArray(
        {LinkTo(pdf_, foreign, "[0 0 10 10]"), LinkTo(pdf_, "https://example.com/", "[0 0 1 1]")}));
    QPDFObjectHandle withForeign = AddPage(sharedAnnots);
    QPDFObjectHandle withoutAnnots = AddPage(QPDFObjectHandle::newNull());
    QPDFObjectHandle withOddAnnots = AddPage(Parse(pdf_, "<< /Not /AnArray >>"));

    mail::AttachmentPassContext context(pdf_, links_, mail::kAttachmentModeEmbed, counters_,
                                        nullptr);
    context.ProcessPageLinks(withForeign);
    context.ProcessPageLinks(withoutAnnots);
    context.ProcessPageLinks(withOddAnnots);

    // An equal object number means that the page still refers to the shared array, which was
    // neither copied nor replaced.
    EXPECT_EQ(withForeign.getKey("/Annots").getObjGen(), sharedAnnots.getObjGen());
    EXPECT_EQ(sharedAnnots.getArrayNItems(), 2);
    EXPECT_FALSE(withoutAnnots.hasKey("/Annots"));
    EXPECT_TRUE(withOddAnnots.getKey("/Annots").isDictionary());
    // The link with the other token gives foreign=1, while the ordinary web link changes no
    // counter.
    EXPECT_EQ(Describe(counters_),
              "own=0 unmatched=0 removed=0 folder=0 embedded=0 foreign=1 embedded_files=0 "
              "unlinked=0 downgraded=0 lost_skipped=0");
}

TEST_F(PageLinksTest, OwnLinkWithABadRectangleIsDroppedButItsFileStillEmbedded) {
    links_.entries = {pdf_test::StagedEntry(tmp_.path(), 0, 0, "a.txt", "text/plain", "a")};
    QPDFObjectHandle page = AddPage(QPDFObjectHandle::newArray(
        {LinkTo(pdf_, Url(0, 0), "[1 2 3]"), LinkTo(pdf_, "https://example.com/", "[0 0 1 1]")}));
    mail::AttachmentPassContext context(pdf_, links_, mail::kAttachmentModeEmbed, counters_,
                                        nullptr);
    context.ProcessPageLinks(page);
    // Comes after the page step, because whether a file has a working link is known only then. The
    // own link gives own=1, its three-number rectangle makes it removed=1 with embedded=0, and
    // a.txt is still stored as embedded_files=1 and counted as unlinked=1.
    context.FinishEmbeddedFiles();
    EXPECT_EQ(page.getKey("/Annots").getArrayNItems(), 1);
    EXPECT_EQ(Describe(counters_),
              "own=1 unmatched=0 removed=1 folder=0 embedded=0 foreign=0 embedded_files=1 "
              "unlinked=1 downgraded=0 lost_skipped=0");
}

TEST_F(PageLinksTest, LaterEntriesWithTheSameNumbersAreNotLinked) {
    // Both entries answer to message 0, attachment 0. The first in the list wins, so the order of
    // entries decides where the link leads.
    links_.entries = {pdf_test::FolderEntry(tmp_.path(), 0, 0, "a.txt", "./f/first.txt"),
                      pdf_test::FolderEntry(tmp_.path(), 0, 0, "a.txt", "./f/second.txt")};
    QPDFObjectHandle page =
        AddPage(QPDFObjectHandle::newArray({LinkTo(pdf_, Url(0, 0), "[0 0 1 1]")}));
    mail::AttachmentPassContext context(pdf_, links_, mail::kAttachmentModeFolder, counters_,
                                        nullptr);
    context.ProcessPageLinks(page);
    EXPECT_EQ(pdf_test::DescribeAnnotation(page.getKey("/Annots").getArrayItem(0)),
              "uri:./f/first.txt");
}

TEST_F(PageLinksTest, FolderLinkWithoutAddressIsRemoved) {
    links_.entries = {pdf_test::FolderEntry(tmp_.path(), 0, 0, "a.txt", "")};
    QPDFObjectHandle page =
        AddPage(QPDFObjectHandle::newArray({LinkTo(pdf_, Url(0, 0), "[0 0 1 1]")}));
    mail::AttachmentPassContext context(pdf_, links_, mail::kAttachmentModeFolder, counters_,
                                        nullptr);
    context.ProcessPageLinks(page);
    // The removed link was the page's only annotation, so the /Annots key goes too and no empty
    // array stays behind.
    EXPECT_FALSE(page.hasKey("/Annots"));
    EXPECT_EQ(counters_.removed, 1);
    EXPECT_EQ(counters_.folder, 0);
}

TEST(AttachmentNamesTest, AsciiFileNameReplacesWhatOldReadersCannotTake) {
    // A run of bytes outside ASCII becomes one underscore: the two characters before ".txt" are
    // six bytes but give a single "_". Slashes, colons, backslashes and control characters are
    // replaced as well. The literal with \x01 and \x7F is split because a hex escape would
    // otherwise swallow the "d" or "e" after it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"R\xC3\xA9sum\xC3\xA9 1/2.pdf", "R_sum_ 1_2.pdf"},
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "_.txt"},
        {"a:b\\c\x01"
         "d\x7F"
         "e",
         "a_b_c_d_e"},
        {"plain name.txt", "plain name.txt"},
        {"", "attachment"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(mail::AsciiFileName(name), expected);
}

TEST(AttachmentNamesTest, DisplayNameDropsInvisibleCharacters) {
    mail::AttachmentLinkEntry entry;
    // The three bytes are U+202E, which makes the following text display from right to left, so
    // "fdp.exe" would be seen as "exe.pdf". Without it the real ending shows.
    entry.row.fileName =
        "invoice\xE2\x80\xAE"
        "fdp.exe";
    EXPECT_EQ(mail::AttachmentDisplayName(entry), "invoicefdp.exe");
    // U+200F alone leaves nothing once it is dropped, so the fallback name is used.
    entry.row.fileName = "\xE2\x80\x8F";
    EXPECT_EQ(mail::AttachmentDisplayName(entry), "attachment");
}

TEST(PackedTypesTest, PackedByMediaTypeOrExtension) {
    struct Case {
        const char* mediaType;
        const char* fileName;
        bool packed;
    };
    // The media type is matched without regard to case, and the extension decides for a generic or
    // empty type. A name without a dot has no extension, so "pdf" as a whole name does not count,
    // nor does the empty one in "trailing.".
    const std::vector<Case> cases = {
        {"IMAGE/JPEG", "photo", true},
        {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "x", true},
        {"application/vnd.oasis.opendocument.text", "x", true},
        {"application/octet-stream", "Report.DOCX", true},
        {"application/octet-stream", "archive.tar.gz", true},
        {"application/octet-stream", "notes.txt", false},
        {"application/octet-stream", "no extension", false},
        {"application/octet-stream", "trailing.", false},
        {"text/plain", "pdf", false},
        {"", "scan.PDF", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mail::IsPackedType(c.mediaType, c.fileName), c.packed)
            << c.mediaType << " " << c.fileName;
    }
}

}  // namespace
