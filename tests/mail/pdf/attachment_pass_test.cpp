// The attachment pass over a page rendered by the real wkhtmltopdf, checked with qpdf.

#include "mail/pdf/attachment_pass.h"

#include <gtest/gtest.h>
#include <qpdf/QPDFWriter.hh>

#include <functional>

#include "mail/pdf/attachment_pass_context.h"
#include "platform/files.h"
#include "tests/mail/pdf/pdf_test_support.h"

namespace {

namespace fs = std::filesystem;
using mail::AttachmentLinkEntry;
using mail::AttachmentPassCounters;
using mail::LinkContext;
using pdf_test::Describe;
using test_support::TempFolder;

// The name mixes accents, a slash and a direction mark, which are treated differently: the display
// name loses only the mark, while the plain file name also loses the accents and the slash.
const std::string kNotesName = "R\xC3\xA9sum\xC3\xA9 1/2\xE2\x80\xAE.txt";  // with an RLO mark
const std::string kNotesDisplay = "R\xC3\xA9sum\xC3\xA9 1/2.txt";

// Repetitive text of at least 200000 bytes, which compresses well. Each call gives the same bytes,
// so tests can call it again to get the expected content.
std::string NotesBytes() {
    std::string text;
    for (int i = 0; text.size() < 200000; ++i) {
        text += "Line " + std::to_string(i) + " of the meeting notes\n";
    }
    return text;
}

// A fixed start value gives the same 100000 bytes on each call. The unsigned product wraps around
// by definition, and the top byte is taken because the low bits of such a generator repeat after a
// short cycle.
std::string ReportBytes() {
    std::string bytes;
    uint32_t state = 12345;
    for (int i = 0; i < 100000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    return bytes;
}

// One page rendered for the whole suite: page 1 holds a row per attachment 0 to 3, a second
// link to attachment 1, a foreign, a malformed and an unmatched placeholder and a web link;
// page 2 a link to attachment 0; page 3 no link at all. Attachment 4 has no link.
class AttachmentPassTest : public ::testing::Test {
protected:
    // Rendering is slow, so it happens once for all tests. On an early return or a failed
    // rendering rendered_ stays null, and SetUp takes that as the sign to skip.
    static void SetUpTestSuite() {
        if (mail::LocateRenderer().empty()) return;
        folder_ = new TempFolder;
        token_ = new std::string(mail::MakeLinkToken());
        // Built by the same function as this conversion's links but with another token, so it has
        // the right form and must still be left alone.
        foreignUrl_ =
            new std::string(mail::MakeAttachmentLinkUrl("ffffffffffffffffffffffffffffffff", 0, 0));
        const std::string& t = *token_;
        // Page 1 gets seven placeholders with this conversion's token: five rows for attachments
        // 0, 1, 2, 3 and 1, one whose path cannot be parsed and one for attachment 7, which no
        // entry has. With the single link on page 2 that makes the own=8 seen in the counters, and
        // the last two make unmatched=2.
        const std::string page1 =
            "<h1>Attachments</h1><table>" + pdf_test::AttachmentRow(t, 0, 0, "notes") +
            pdf_test::AttachmentRow(t, 0, 1, "Report.DOCX") +
            pdf_test::AttachmentRow(t, 0, 2, "empty.bin") +
            pdf_test::AttachmentRow(t, 0, 3, "big.dat") +
            pdf_test::AttachmentRow(t, 0, 1, "Report.DOCX again") + "<tr><td>" +
            pdf_test::Anchor(*foreignUrl_, "foreign") + "</td></tr><tr><td>" +
            pdf_test::Anchor("https://att-" + t + ".invalid/0/x", "malformed") + "</td></tr>" +
            pdf_test::AttachmentRow(t, 0, 7, "unmatched") + "<tr><td>" +
            pdf_test::Anchor("https://example.com/", "web") + "</td></tr></table>";
        const std::string page2 =
            "<p>second page</p><table>" + pdf_test::AttachmentRow(t, 0, 0, "notes") + "</table>";
        const std::string page3 = "<p>third page, nothing linked</p>";
        rendered_ = new fs::path(folder_->path() / "raw.pdf");
        if (!pdf_test::RenderPage(folder_->path(), "page", pdf_test::Pages({page1, page2, page3}),
                                  *rendered_)) {
            delete rendered_;
            rendered_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        // Deleting a null pointer does nothing, so this also works after SetUpTestSuite returned
        // early.
        delete rendered_;
        delete token_;
        delete foreignUrl_;
        delete folder_;
        rendered_ = nullptr;
    }

    void SetUp() override {
        // This check has to come before the token is read, since token_ is null too when no
        // renderer was found.
        if (rendered_ == nullptr) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed or failed");
        links_.linkToken = *token_;
    }

    // Attachments 0 to 2 and 4 staged for embedding, 3 for the attachments folder.
    void StageMixed() {
        // Each entry has its own purpose: a media type in mixed case, a name whose extension marks
        // packed content, an empty file with a malformed media type, one kept in the folder, and
        // one that no link on the page names.
        links_.entries = {
            pdf_test::StagedEntry(staged_, 0, 0, kNotesName, "Text/Plain", NotesBytes()),
            pdf_test::StagedEntry(staged_, 0, 1, "Report.DOCX", "application/octet-stream",
                                  ReportBytes()),
            pdf_test::StagedEntry(staged_, 0, 2, "empty.bin", "has space/x", ""),
            pdf_test::FolderEntry(staged_, 0, 3, "big.dat", "./msg_files/big.dat"),
            pdf_test::StagedEntry(staged_, 0, 4, "unlinked.txt", "text/plain", "not linked\n"),
        };
    }

    // With nothing staged for embedding, even embed mode can only point the links at the folder.
    void StageAllInFolder() {
        links_.entries = {
            pdf_test::FolderEntry(staged_, 0, 0, kNotesName, "./msg_files/notes.txt"),
            pdf_test::FolderEntry(staged_, 0, 1, "Report.DOCX", "./msg_files/Report.DOCX"),
            pdf_test::FolderEntry(staged_, 0, 2, "empty.bin", "./msg_files/empty.bin"),
            pdf_test::FolderEntry(staged_, 0, 3, "big.dat", "./msg_files/big.dat"),
            pdf_test::FolderEntry(staged_, 0, 4, "unlinked.txt", "./msg_files/unlinked.txt"),
        };
    }

    // May be called several times in one test: output_, counters_ and error_ then describe the
    // last call.
    bool Pass(mail::AttachmentMode mode) {
        counters_.own = 99;  // the pass starts from zero
        return mail::PostProcessRenderedPdf(*rendered_, output_, links_, mode, counters_, error_);
    }

    // Shared by all tests of the suite and only read by them; each test writes its result to its
    // own output_.
    static TempFolder* folder_;
    static std::string* token_;
    static std::string* foreignUrl_;
    static fs::path* rendered_;

    // Members are initialised in the order they are declared, so tmp_ must stay above the two
    // paths built from it.
    TempFolder tmp_;
    fs::path staged_ = tmp_ / "job" / "att";
    fs::path output_ = tmp_ / "out.pdf";
    LinkContext links_;
    AttachmentPassCounters counters_;
    std::string error_;
};

TempFolder* AttachmentPassTest::folder_ = nullptr;
std::string* AttachmentPassTest::token_ = nullptr;
std::string* AttachmentPassTest::foreignUrl_ = nullptr;
fs::path* AttachmentPassTest::rendered_ = nullptr;

TEST_F(AttachmentPassTest, EmbedModeEmbedsEachStagedFileBehindItsLinks) {
    StageMixed();
    ASSERT_TRUE(Pass(mail::kAttachmentModeEmbed)) << error_;
    // The eight links split into 2 removed, 1 to the folder for attachment 3, and 5 embedded: two
    // each for attachments 0 and 1 and one for 2. Only four files are embedded, because repeated
    // links share one; the fourth is attachment 4, counted as unlinked.
    EXPECT_EQ(Describe(counters_),
              "own=8 unmatched=2 removed=2 folder=1 embedded=5 foreign=1 embedded_files=4 "
              "unlinked=1 downgraded=0 lost_skipped=0");
    pdf_test::ExpectQpdfCheckPasses(output_);

    // The handles in view belong to this document, so pdf has to outlive them.
    QPDF pdf;
    pdf_test::PdfView view = pdf_test::ReadPdf(pdf, output_);
    const std::string report = "file:Report.DOCX";
    const std::string notes = "file:" + kNotesDisplay;
    ASSERT_EQ(view.pages.size(), 3u);
    // Links keep their order on the page. The malformed and the unmatched one are gone, while the
    // foreign and the web link are untouched.
    EXPECT_EQ(view.pages[0], (std::vector<std::string>{
                                 notes, report, "file:empty.bin", "uri:./msg_files/big.dat", report,
                                 "uri:" + *foreignUrl_, "uri:https://example.com/"}));
    EXPECT_EQ(view.pages[1], std::vector<std::string>{notes});
    EXPECT_EQ(view.pages[2], std::vector<std::string>{"no annots"});

    // Each file is embedded once, byte for byte, under its message and attachment numbers.
    std::vector<std::string> keys;
    for (const auto& [key, filespec] : view.embeddedFiles) keys.push_back(key);
    // Number 3 is absent because that file went to the folder. The zero padding makes the text
    // order of the keys equal to their number order, which matters as a PDF name tree is sorted by
    // text.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"00000-0000", "00000-0001", "00000-0002", "00000-0004"}));
    // Counting the streams apart from the keys would reveal a second copy of a file that no key
    // points to.
    EXPECT_EQ(view.embeddedFileStreams, 4);
    pdf_test::ExpectSameBytes(pdf_test::ShowAttachment(output_, "00000-0000"), NotesBytes());
    pdf_test::ExpectSameBytes(pdf_test::ShowAttachment(output_, "00000-0001"), ReportBytes());
    pdf_test::ExpectSameBytes(pdf_test::ShowAttachment(output_, "00000-0002"), "");
    pdf_test::ExpectSameBytes(pdf_test::ShowAttachment(output_, "00000-0004"), "not linked\n");
    const std::string listing =
        test_support::CommandOutput("qpdf --list-attachments '" + output_.string() + "'");
    EXPECT_NE(listing.find("00000-0004 ->"), std::string::npos) << listing;

    // The two links to the report share its one filespec dictionary.
    auto firstPage = pdf_test::FileAttachments(pdf, 0);
    // The four are notes, report, empty file and report again, so the report sits at 1 and 3; the
    // folder link is not a file attachment. The size is asserted first because those positions are
    // read next.
    ASSERT_EQ(firstPage.size(), 4u);
    EXPECT_EQ(firstPage[1].getKey("/FS").getObjGen(),
              view.embeddedFiles.at("00000-0001").getObjGen());
    EXPECT_EQ(firstPage[3].getKey("/FS").getObjGen(),
              view.embeddedFiles.at("00000-0001").getObjGen());
    // Sharing also works across pages: the link on page 2 uses the same dictionary that the name
    // tree lists for the notes.
    EXPECT_EQ(pdf_test::FileAttachments(pdf, 1)[0].getKey("/FS").getObjGen(),
              view.embeddedFiles.at("00000-0000").getObjGen());
}

TEST_F(AttachmentPassTest, FileAttachmentAnnotationsAndEmbeddedStreamsAreWrittenInFull) {
    StageMixed();
    ASSERT_TRUE(Pass(mail::kAttachmentModeEmbed)) << error_;
    QPDF pdf;
    pdf_test::PdfView view = pdf_test::ReadPdf(pdf, output_);

    QPDFObjectHandle annotation = pdf_test::FileAttachments(pdf, 0)[0];
    EXPECT_TRUE(annotation.getKey("/Name").isNameAndEquals("/Paperclip"));
    EXPECT_EQ(annotation.getKey("/F").getIntValue(), 4);
    EXPECT_EQ(annotation.getKey("/Contents").getUTF8Value(), kNotesDisplay);
    // The link's action must go, or the placeholder address would remain in the finished document.
    EXPECT_FALSE(annotation.hasKey("/A"));
    EXPECT_TRUE(annotation.getKey("/Border").isArray()) << "other entries of the link stay";
    const auto rect = annotation.getKey("/Rect").getArrayAsRectangle();
    EXPECT_LT(rect.llx, rect.urx);
    EXPECT_LT(rect.lly, rect.ury);
    QPDFObjectHandle appearance = annotation.getKey("/AP").getKey("/N");
    ASSERT_TRUE(appearance.isStream());
    EXPECT_TRUE(appearance.getDict().getKey("/Subtype").isNameAndEquals("/Form"));
    const auto box = appearance.getDict().getKey("/BBox").getArrayAsRectangle();
    // The appearance box is as wide and as high as the annotation. Its stream is empty, so it
    // draws nothing over the link text already on the page, and a viewer has no need to paint its
    // own icon there.
    EXPECT_DOUBLE_EQ(box.urx, rect.urx - rect.llx);
    EXPECT_DOUBLE_EQ(box.ury, rect.ury - rect.lly);
    EXPECT_EQ(appearance.getRawStreamData()->getSize(), 0u);

    QPDFObjectHandle notesSpec = view.embeddedFiles.at("00000-0000");
    EXPECT_EQ(notesSpec.getKey("/UF").getUTF8Value(), kNotesDisplay);
    // The plain name is reduced to ASCII: each accented letter becomes one underscore although it
    // takes two bytes in UTF-8, and the slash becomes one as well. The direction mark leaves
    // nothing behind.
    EXPECT_EQ(notesSpec.getKey("/F").getStringValue(), "R_sum_ 1_2.txt");
    QPDFObjectHandle notes = notesSpec.getKey("/EF").getKey("/F");
    // The entry said Text/Plain, so the media type is put in lower case before it becomes a name.
    EXPECT_TRUE(notes.getDict().getKey("/Subtype").isNameAndEquals("/text/plain"));
    EXPECT_TRUE(notes.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"));
    // The size is that of the original file, not of the compressed stream.
    EXPECT_EQ(notes.getDict().getKey("/Params").getKey("/Size").getIntValue(),
              static_cast<long long>(NotesBytes().size()));

    // Packed by its extension, so stored as it is.
    QPDFObjectHandle report = view.embeddedFiles.at("00000-0001").getKey("/EF").getKey("/F");
    // The media type here is the general octet-stream, so it is the extension that decides, and it
    // does so in upper case too. The stored length therefore equals the original length.
    EXPECT_FALSE(report.getDict().hasKey("/Filter"));
    EXPECT_EQ(report.getRawStreamData()->getSize(), ReportBytes().size());
    EXPECT_TRUE(report.getDict().getKey("/Subtype").isNameAndEquals("/application/octet-stream"));

    QPDFObjectHandle empty = view.embeddedFiles.at("00000-0002").getKey("/EF").getKey("/F");
    EXPECT_FALSE(empty.getDict().hasKey("/Subtype")) << "a media type with a space is no name";
    EXPECT_FALSE(empty.getDict().hasKey("/Filter"));
    EXPECT_EQ(empty.getDict().getKey("/Params").getKey("/Size").getIntValue(), 0);
    EXPECT_EQ(empty.getRawStreamData()->getSize(), 0u);
}

// The same page through every mode, with attachments staged for embedding and for the folder.
TEST_F(AttachmentPassTest, EachModeResolvesTheSameLinks) {
    const std::string foreign = "uri:" + *foreignUrl_;
    const std::string web = "uri:https://example.com/";
    struct Case {
        mail::AttachmentMode mode;
        bool allInFolder;
        const char* counters;
        std::vector<std::string> page1;
        std::vector<std::string> page2;
    };
    // In folder mode with mixed staging only attachment 3 has a folder address, so its link stays
    // and the other five are removed along with the 2 unmatched, giving 7. With everything in the
    // folder six links resolve, five on page 1 and one on page 2. Names mode removes all eight
    // however the files are staged. Embed mode with everything in the folder gives the same result
    // as folder mode.
    const std::vector<Case> cases = {
        {mail::kAttachmentModeFolder,
         false,
         "own=8 unmatched=2 removed=7 folder=1 embedded=0 foreign=1 embedded_files=0 unlinked=0 "
         "downgraded=0 lost_skipped=0",
         {"uri:./msg_files/big.dat", foreign, web},
         {"no annots"}},
        {mail::kAttachmentModeFolder,
         true,
         "own=8 unmatched=2 removed=2 folder=6 embedded=0 foreign=1 embedded_files=0 unlinked=0 "
         "downgraded=0 lost_skipped=0",
         {"uri:./msg_files/notes.txt", "uri:./msg_files/Report.DOCX", "uri:./msg_files/empty.bin",
          "uri:./msg_files/big.dat", "uri:./msg_files/Report.DOCX", foreign, web},
         {"uri:./msg_files/notes.txt"}},
        {mail::kAttachmentModeNames,
         false,
         "own=8 unmatched=2 removed=8 folder=0 embedded=0 foreign=1 embedded_files=0 unlinked=0 "
         "downgraded=0 lost_skipped=0",
         {foreign, web},
         {"no annots"}},
        {mail::kAttachmentModeNames,
         true,
         "own=8 unmatched=2 removed=8 folder=0 embedded=0 foreign=1 embedded_files=0 unlinked=0 "
         "downgraded=0 lost_skipped=0",
         {foreign, web},
         {"no annots"}},
        {mail::kAttachmentModeEmbed,
         true,
         "own=8 unmatched=2 removed=2 folder=6 embedded=0 foreign=1 embedded_files=0 unlinked=0 "
         "downgraded=0 lost_skipped=0",
         {"uri:./msg_files/notes.txt", "uri:./msg_files/Report.DOCX", "uri:./msg_files/empty.bin",
          "uri:./msg_files/big.dat", "uri:./msg_files/Report.DOCX", foreign, web},
         {"uri:./msg_files/notes.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.allInFolder ? " all in folder" : ""));
        if (c.allInFolder) {
            StageAllInFolder();
        } else {
            StageMixed();
        }
        ASSERT_TRUE(Pass(c.mode)) << error_;
        EXPECT_EQ(Describe(counters_), c.counters);
        pdf_test::ExpectQpdfCheckPasses(output_);
        QPDF pdf;
        pdf_test::PdfView view = pdf_test::ReadPdf(pdf, output_);
        ASSERT_EQ(view.pages.size(), 3u);
        EXPECT_EQ(view.pages[0], c.page1);
        EXPECT_EQ(view.pages[1], c.page2);
        EXPECT_EQ(view.pages[2], std::vector<std::string>{"no annots"});
        // When nothing is embedded, the document must not get an empty name tree either.
        EXPECT_FALSE(view.hasNameTree);
        EXPECT_EQ(view.embeddedFileStreams, 0);
    }
}

// Without entries every placeholder of this conversion names nothing and is taken off; without
// a token no placeholder is this conversion's, and the page keeps all its links.
TEST_F(AttachmentPassTest, LinkContextWithoutEntries) {
    // No staging helper was called, so the token is set but the entry list is empty, and all eight
    // links go the way of the unmatched ones.
    ASSERT_TRUE(Pass(mail::kAttachmentModeEmbed)) << error_;
    EXPECT_EQ(Describe(counters_),
              "own=8 unmatched=8 removed=8 folder=0 embedded=0 foreign=1 embedded_files=0 "
              "unlinked=0 downgraded=0 lost_skipped=0");
    links_.entries.clear();
    links_.linkToken.clear();  // a conversion without a token sees every placeholder as foreign
    ASSERT_TRUE(Pass(mail::kAttachmentModeEmbed)) << error_;
    // The same eight links now count as foreign together with the one that already did, which
    // makes 9.
    EXPECT_EQ(Describe(counters_),
              "own=0 unmatched=0 removed=0 folder=0 embedded=0 foreign=9 embedded_files=0 "
              "unlinked=0 downgraded=0 lost_skipped=0");
    pdf_test::ExpectQpdfCheckPasses(output_);
    QPDF pdf;
    pdf_test::PdfView view = pdf_test::ReadPdf(pdf, output_);
    // Nothing was taken off page 1: five attachment rows plus the foreign, malformed, unmatched
    // and web links. That this is also 9 is chance, as the counter above includes page 2 but not
    // the web link.
    EXPECT_EQ(view.pages[0].size(), 9u);
    EXPECT_FALSE(view.hasNameTree);
}

// Attachments the embed gate refuses lose their links and are not embedded; the pass succeeds.
TEST_F(AttachmentPassTest, EmbedGateRefusesWhatCannotBeEmbeddedWhole) {
    const std::string mebibyte(1 << 20, 'x');
    struct Case {
        const char* name;
        std::function<void(AttachmentLinkEntry&)> change;
        std::string bytes;
        bool embedded;
        int downgraded;
    };
    // An entry that claims to be staged but fails the gate counts as downgraded. The last two say
    // themselves that they are not staged, so they lose their links without being counted. The
    // limit is inclusive: 1048576 bytes are embedded, 1048577 are not.
    const std::vector<Case> cases = {
        {"unknown size", [](AttachmentLinkEntry& e) { e.size = -1; }, "abc", false, 1},
        {"no staged path", [](AttachmentLinkEntry& e) { e.tempPath.clear(); }, "abc", false, 1},
        {"staged file gone", [](AttachmentLinkEntry& e) { fs::remove(e.tempPath); }, "abc", false,
         1},
        {"staged path is a folder",
         [](AttachmentLinkEntry& e) {
             // Appending to a path this way adds no separator, so the folder is created beside the
             // staged file and not below it.
             e.tempPath += ".folder";
             fs::create_directory(e.tempPath);
         },
         "abc", false, 1},
        {"staged file grew", [](AttachmentLinkEntry& e) { e.size -= 1; }, "abcd", false, 1},
        {"over the limit by a byte", nullptr, mebibyte + "y", false, 1},
        {"exactly the limit", nullptr, mebibyte, true, 0},
        {"not staged", [](AttachmentLinkEntry& e) { e.status = mail::kNotStaged; }, "abc", false,
         0},
        {"staging failed", [](AttachmentLinkEntry& e) { e.status = mail::kStagingFailed; }, "abc",
         false, 0},
    };
    links_.embeddingLimit = int64_t{1} << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        links_.entries = {pdf_test::StagedEntry(staged_, 0, 0, "notes.txt", "text/plain", c.bytes)};
        // The two limit cases have no change function; an empty std::function tests as false, and
        // calling it would throw.
        if (c.change) c.change(links_.entries[0]);
        ASSERT_TRUE(Pass(mail::kAttachmentModeEmbed)) << error_;
        EXPECT_EQ(counters_.downgraded, c.downgraded);
        // Attachment 0 is linked once on page 1 and once on page 2, hence two links but one file.
        EXPECT_EQ(counters_.embedded, c.embedded ? 2 : 0);
        EXPECT_EQ(counters_.embedded_files, c.embedded ? 1 : 0);
        // Six of the eight links never match the single entry: those to attachments 1, 1, 2, 3 and
        // 7 and the malformed one. The two links to attachment 0 join them when the gate refuses
        // the file.
        EXPECT_EQ(counters_.removed, 6 + (c.embedded ? 0 : 2));
        pdf_test::ExpectQpdfCheckPasses(output_);
        QPDF pdf;
        pdf_test::PdfView view = pdf_test::ReadPdf(pdf, output_);
        EXPECT_EQ(view.embeddedFileStreams, c.embedded ? 1 : 0);
        EXPECT_EQ(view.pages[1],
                  std::vector<std::string>{c.embedded ? "file:notes.txt" : "no annots"});
        if (c.embedded) {
            pdf_test::ExpectSameBytes(pdf_test::ShowAttachment(output_, "00000-0000"), c.bytes);
        }
    }
}

TEST_F(AttachmentPassTest, FailuresOfTheFilesAreReported) {
    StageMixed();
    EXPECT_FALSE(mail::PostProcessRenderedPdf(tmp_ / "missing.pdf", output_, links_,
                                              mail::kAttachmentModeEmbed, counters_, error_));
    EXPECT_EQ(error_, "Cannot open the rendered PDF.");
    // A failure to open the input comes before the output is created, so no empty file is left
    // behind.
    EXPECT_FALSE(fs::exists(output_));

    // The input is good this time and the target folder does not exist, so only creating the
    // output can fail.
    EXPECT_FALSE(mail::PostProcessRenderedPdf(*rendered_, tmp_ / "no" / "out.pdf", links_,
                                              mail::kAttachmentModeEmbed, counters_, error_));
    EXPECT_EQ(error_, "Cannot create the PDF.");

    test_support::WriteFile(tmp_ / "damaged.pdf", "this is not a PDF at all");
    EXPECT_FALSE(mail::PostProcessRenderedPdf(tmp_ / "damaged.pdf", output_, links_,
                                              mail::kAttachmentModeEmbed, counters_, error_));
    // Only the start is compared, because the rest of the message describes the underlying
    // failure.
    EXPECT_TRUE(error_.starts_with("Attachment post-processing of the PDF failed: ")) << error_;
}

// A staged file must still be whole when the document is written, after the embed gate let it
// through; otherwise the write fails instead of embedding a truncated or altered file.
TEST_F(AttachmentPassTest, StagedFileChangedBeforeTheWriteFailsThePass) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"vanished", [](const fs::path& p) { fs::remove(p); }, "cannot open"},
        {"grew", [](const fs::path& p) { test_support::WriteFile(p, NotesBytes() + "!"); },
         "no longer holds"},
        {"shrank", [](const fs::path& p) { test_support::WriteFile(p, "short"); },
         "no longer holds"},
    };
    // The steps are run by hand instead of through PostProcessRenderedPdf, since the file has to
    // change after the gate has accepted it and before the document is written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Staged anew in each round, because the round before removed or overwrote the first file.
        StageMixed();
        QPDF pdf;
        pdf.processFile(rendered_->c_str());
        AttachmentPassCounters counters;
        mail::AttachmentPassContext context(pdf, links_, mail::kAttachmentModeEmbed, counters,
                                            nullptr);
        for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            context.ProcessPageLinks(page.getObjectHandle());
        }
        context.FinishEmbeddedFiles();
        // All four files passed the gate, so a later failure can only come from the write. The
        // count is complete only after FinishEmbeddedFiles, which adds the attachment no link
        // names.
        ASSERT_EQ(counters.embedded_files, 4);
        c.change(links_.entries[0].tempPath);
        QPDFWriter writer(pdf, output_.c_str());
        // The file contents are read during write and not earlier, which is why the change made
        // just above is noticed here.
        try {
            writer.write();
            ADD_FAILURE() << "the write succeeded";
        } catch (const std::exception& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.error), std::string::npos)
                << failure.what();
        }
    }
}

// A file whose bytes differ from what its size says (a kernel attribute file reports 4096
// bytes and reads fewer) passes the gate and fails the pass when it is read.
TEST_F(AttachmentPassTest, StagedFileShorterThanItsSizeFailsThePass) {
    const fs::path attribute = "/sys/kernel/mm/transparent_hugepage/enabled";
    const auto size = platform::RegularFileSize(attribute);
    std::string bytes;
    // The case needs a file that reports one size and yields another. Where the attribute is
    // absent, unreadable or true to its size, there is nothing to test.
    if (!size || !platform::ReadWholeFile(attribute, bytes) || bytes.size() == *size) {
        GTEST_SKIP() << "no kernel attribute file to read";
    }
    links_.entries = {pdf_test::StagedEntry(staged_, 0, 0, "notes.txt", "text/plain", "")};
    links_.entries[0].tempPath = attribute;
    // The entry takes over the reported size, so the gate finds entry and file in agreement and
    // the mismatch only shows when the bytes are read.
    links_.entries[0].size = static_cast<int64_t>(*size);
    EXPECT_FALSE(Pass(mail::kAttachmentModeEmbed));
    EXPECT_TRUE(error_.starts_with("Attachment post-processing of the PDF failed: ")) << error_;
    EXPECT_NE(error_.find("no longer holds"), std::string::npos) << error_;
    EXPECT_EQ(counters_.embedded_files, 1) << "counted until the failure";
}

}  // namespace
