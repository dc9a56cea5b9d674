// Joining parts rendered by the real wkhtmltopdf, with the attachment pass over the pages.

#include "mail/pdf/pdf_merge.h"

#include <gtest/gtest.h>

#include "tests/mail/pdf/pdf_test_support.h"

namespace {

namespace fs = std::filesystem;
using mail::AttachmentPassCounters;
using mail::LinkContext;
using pdf_test::AttachmentRow;
using pdf_test::Describe;
using test_support::TempFolder;

// The heading gives each rendered page a text of its own, which PageText later finds in the
// combined PDF to prove the page order.
std::string Marker(const std::string& text) { return "<h2>" + text + "</h2>"; }

// Three parts of 2, 1 and 4 pages: part A holds message 0, part B message 1 (its link on its
// last page), part C messages 3 and 4, with a stray link to message 2, which was lost, and a
// second link to message 3's attachment on another page.
class PdfMergeTest : public ::testing::Test {
protected:
    // Rendering runs once for the whole suite, and the tests only read the resulting parts. parts_
    // stays null when there is no renderer or a part fails, and SetUp takes that as the sign that
    // the tests cannot run.
    static void SetUpTestSuite() {
        if (mail::LocateRenderer().empty()) return;
        folder_ = new TempFolder;
        token_ = new std::string(mail::MakeLinkToken());
        const std::string& t = *token_;
        auto table = [](const std::string& rows) { return "<table>" + rows + "</table>"; };
        // The rows carry seven links with the suite's token: two in part A, one in part B and four
        // in part C. The own=7 in the counters below comes from here, so a row added or removed
        // changes those expectations.
        const std::vector<std::pair<std::string, std::vector<std::string>>> parts = {
            {"a",
             {Marker("PART-A-PAGE-1") + table(AttachmentRow(t, 0, 0, "a0.txt")),
              Marker("PART-A-PAGE-2") + table(AttachmentRow(t, 0, 1, "a1.png"))}},
            {"b", {Marker("PART-B-PAGE-1") + table(AttachmentRow(t, 1, 0, "b0.txt"))}},
            {"c",
             {Marker("PART-C-PAGE-1") + table(AttachmentRow(t, 3, 0, "c0.txt")),
              Marker("PART-C-PAGE-2") + table(AttachmentRow(t, 2, 0, "lost.txt")),
              Marker("PART-C-PAGE-3") +
                  table(AttachmentRow(t, 4, 0, "d0.txt") + AttachmentRow(t, 3, 0, "c0.txt")),
              Marker("PART-C-PAGE-4")}},
        };
        parts_ = new std::vector<fs::path>;
        for (const auto& [name, pages] : parts) {
            const fs::path pdf = folder_->path() / ("part_" + name + ".pdf");
            if (!pdf_test::RenderPage(folder_->path(), name, pdf_test::Pages(pages), pdf)) {
                // A partial list must not survive: with parts_ non-null, SetUp would let the tests
                // run on fewer parts than they expect.
                delete parts_;
                parts_ = nullptr;
                return;
            }
            parts_->push_back(pdf);
        }
    }
    // Deleting a null pointer does nothing, so this also serves a run in which nothing was
    // rendered.
    static void TearDownTestSuite() {
        delete parts_;
        delete token_;
        delete folder_;
        parts_ = nullptr;
    }

    void SetUp() override {
        // token_ is null too when no renderer was found, so the lines below must not be reached in
        // that case.
        if (parts_ == nullptr) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed or failed");
        // The entries must carry the token the parts were rendered with, or the links in them
        // would count as foreign.
        links_.linkToken = *token_;
        // Seven entries, of which the two of message 2 are lost, leave five files to embed. The
        // 70000 bytes of 0x89 check that large content that is not text comes through whole. The
        // order matters to a test that takes b0.txt by its index, 2.
        links_.entries = {
            pdf_test::StagedEntry(staged_, 0, 0, "a0.txt", "text/plain", "attachment a0\n"),
            pdf_test::StagedEntry(staged_, 0, 1, "a1.png", "image/png", std::string(70000, '\x89')),
            pdf_test::StagedEntry(staged_, 1, 0, "b0.txt", "text/plain", "attachment b0\n"),
            pdf_test::StagedEntry(staged_, 2, 0, "lost.txt", "text/plain", "lost 0\n"),
            pdf_test::StagedEntry(staged_, 2, 1, "lost2.txt", "text/plain", "lost 1\n"),
            pdf_test::StagedEntry(staged_, 3, 0, "c0.txt", "text/plain", "attachment c0\n"),
            pdf_test::StagedEntry(staged_, 4, 0, "d0.txt", "text/plain", "attachment d0\n"),
        };
        // Indexed by message number: five places cover messages 0 to 4, and the entries use no
        // higher number.
        lost_ = mail::LostMessageSet(5);
        lost_[2] = true;
    }

    // Held by pointer so that null can stand for "not rendered".
    static TempFolder* folder_;
    static std::string* token_;
    static std::vector<fs::path>* parts_;

    // Must be declared before staged_ and output_, whose initializers use it. Each test gets a
    // folder of its own, so no output is left over from another test.
    TempFolder tmp_;
    fs::path staged_ = tmp_ / "att";
    fs::path output_ = tmp_ / "combined.pdf";
    LinkContext links_;
    mail::LostMessageSet lost_;
    AttachmentPassCounters counters_;
    // Starts at a value the failure test can recognise, to show that the call overwrites it.
    uint32_t elapsedMs_ = 12345;
    std::string error_;
};

TempFolder* PdfMergeTest::folder_ = nullptr;
std::string* PdfMergeTest::token_ = nullptr;
std::vector<fs::path>* PdfMergeTest::parts_ = nullptr;

TEST_F(PdfMergeTest, PartsAreJoinedInOrderWithEachAttachmentEmbeddedOnce) {
    ASSERT_TRUE(mail::MergePdfParts(*parts_, output_, &links_, mail::kAttachmentModeEmbed, &lost_,
                                    &counters_, elapsedMs_, error_))
        << error_;
    // Of the seven own links, the one to lost message 2 is removed and six are converted. They
    // need only five files, since two of them lead to c0.txt. lost_skipped=2 counts the entries of
    // message 2, not its links.
    EXPECT_EQ(Describe(counters_),
              "own=7 unmatched=0 removed=1 folder=0 embedded=6 foreign=0 embedded_files=5 "
              "unlinked=0 downgraded=0 lost_skipped=2");
    pdf_test::ExpectQpdfCheckPasses(output_);

    const std::vector<std::string> markers = {"PART-A-PAGE-1", "PART-A-PAGE-2", "PART-B-PAGE-1",
                                              "PART-C-PAGE-1", "PART-C-PAGE-2", "PART-C-PAGE-3",
                                              "PART-C-PAGE-4"};
    for (size_t i = 0; i < markers.size(); ++i) {
        // PageText counts pages from 1, while FileAttachments and view.pages count from 0.
        EXPECT_NE(pdf_test::PageText(output_, static_cast<int>(i + 1)).find(markers[i]),
                  std::string::npos)
            << "page " << i + 1;
    }

    QPDF pdf;
    pdf_test::PdfView view = pdf_test::ReadPdf(pdf, output_);
    using Annots = std::vector<std::string>;
    // Page 5 had only the link to the lost message and so ends up without annotations, just like
    // page 7, which never had a link.
    EXPECT_EQ(view.pages, (std::vector<Annots>{{"file:a0.txt"},
                                               {"file:a1.png"},
                                               {"file:b0.txt"},
                                               {"file:c0.txt"},
                                               {"no annots"},
                                               {"file:d0.txt", "file:c0.txt"},
                                               {"no annots"}}));
    std::vector<std::string> keys;
    for (const auto& [key, filespec] : view.embeddedFiles) keys.push_back(key);
    // The keys are message and attachment number padded with zeros, so their order as text is also
    // their order as numbers. Message 2 leaves a gap in the sequence.
    EXPECT_EQ(keys, (std::vector<std::string>{"00000-0000", "00000-0001", "00001-0000",
                                              "00003-0000", "00004-0000"}));
    // Counting the streams as well as the keys would reveal a second copy of c0.txt stored for its
    // second link.
    EXPECT_EQ(view.embeddedFileStreams, 5);
    for (const auto& entry : links_.entries) {
        // Lost messages have no key in the tree, so there is nothing to extract for them.
        if (entry.messageNumber == 2) continue;
        char key[16];
        // Builds the same key as the merge: message 3, attachment 0 gives "00003-0000". That is
        // ten characters and the final null, which fit in the 16 bytes.
        std::snprintf(key, sizeof key, "%05d-%04d", entry.messageNumber, entry.attachmentNumber);
        {
            SCOPED_TRACE(key);
            pdf_test::ExpectSameBytes(pdf_test::ShowAttachment(output_, key),
                                      test_support::ReadFile(entry.tempPath));
        }
    }
    // The two links to c0.txt, on pages 4 and 6, open the same embedded file.
    EXPECT_EQ(pdf_test::FileAttachments(pdf, 3)[0].getKey("/FS").getObjGen(),
              pdf_test::FileAttachments(pdf, 5)[1].getKey("/FS").getObjGen());
}

// Embedding the files of finished messages while later parts are still to come fills the
// same tree, with the same counts, as embedding them all at the write.
TEST_F(PdfMergeTest, FilesEmbeddedAheadMatchFilesEmbeddedAtTheWrite) {
    mail::PdfMergeSession session(&links_, mail::kAttachmentModeEmbed, &lost_);
    ASSERT_TRUE(session.AddPart((*parts_)[0], error_)) << error_;
    // The bound is exclusive, so 1 covers message 0 alone. Its links are all in part A, which has
    // already been added.
    ASSERT_TRUE(session.EmbedFilesOfMessagesBefore(1, error_)) << error_;
    ASSERT_TRUE(session.AddPart((*parts_)[1], error_)) << error_;
    // Message 2 is lost and message 3 is in the part still to come: only message 1 is added.
    ASSERT_TRUE(session.EmbedFilesOfMessagesBefore(3, error_)) << error_;
    ASSERT_TRUE(session.AddPart((*parts_)[2], error_)) << error_;
    // Neither call above reached messages 3 and 4, yet their files must be in the tree once Write
    // is done, without a further call for them.
    ASSERT_TRUE(session.Write(output_, error_)) << error_;
    EXPECT_EQ(Describe(session.counters()),
              "own=7 unmatched=0 removed=1 folder=0 embedded=6 foreign=0 embedded_files=5 "
              "unlinked=0 downgraded=0 lost_skipped=2");
    pdf_test::ExpectQpdfCheckPasses(output_);

    QPDF pdf;
    pdf_test::PdfView view = pdf_test::ReadPdf(pdf, output_);
    std::vector<std::string> keys;
    for (const auto& [key, filespec] : view.embeddedFiles) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"00000-0000", "00000-0001", "00001-0000",
                                              "00003-0000", "00004-0000"}));
    EXPECT_EQ(view.embeddedFileStreams, 5);
    // Index 2 is b0.txt, the file embedded ahead by the second call, between parts B and C.
    pdf_test::ExpectSameBytes(pdf_test::ShowAttachment(output_, "00001-0000"),
                              test_support::ReadFile(links_.entries[2].tempPath));
    EXPECT_EQ(pdf_test::FileAttachments(pdf, 3)[0].getKey("/FS").getObjGen(),
              pdf_test::FileAttachments(pdf, 5)[1].getKey("/FS").getObjGen());
}

TEST_F(PdfMergeTest, FolderModeLinksSavedFilesAcrossParts) {
    // The lost entries get an address too, which shows that it is lost_ and not a missing address
    // that removes the link to message 2. No combined_files folder is created here, as only the
    // addresses in the links are checked.
    for (auto& entry : links_.entries) {
        entry.inFolder = true;
        entry.link = "./combined_files/" + entry.row.fileName;
    }
    ASSERT_TRUE(mail::MergePdfParts(*parts_, output_, &links_, mail::kAttachmentModeFolder, &lost_,
                                    &counters_, elapsedMs_, error_))
        << error_;
    // The same six links as in embed mode now count under folder, and nothing is embedded, so the
    // PDF has no name tree of files either.
    EXPECT_EQ(Describe(counters_),
              "own=7 unmatched=0 removed=1 folder=6 embedded=0 foreign=0 embedded_files=0 "
              "unlinked=0 downgraded=0 lost_skipped=2");
    pdf_test::ExpectQpdfCheckPasses(output_);
    QPDF pdf;
    pdf_test::PdfView view = pdf_test::ReadPdf(pdf, output_);
    EXPECT_EQ(view.pages[2], std::vector<std::string>{"uri:./combined_files/b0.txt"});
    EXPECT_EQ(view.pages[4], std::vector<std::string>{"no annots"});
    EXPECT_FALSE(view.hasNameTree);
}

// Without attachment processing the pages are copied with their links as rendered.
TEST_F(PdfMergeTest, WithoutEntriesPagesAreCopiedAsTheyAre) {
    // The token is the one in the rendered links, so it is the lack of entries alone that turns
    // the pass off. A null context must have the same effect.
    const LinkContext empty{*token_, 0, {}};
    // The cast gives both elements of the braced list one type; a bare nullptr beside &empty would
    // not compile.
    for (const LinkContext* context : {static_cast<const LinkContext*>(nullptr), &empty}) {
        SCOPED_TRACE(context == nullptr ? "no link context" : "no entries");
        // A leftover count shows that the call resets the counters even when no attachment pass
        // runs.
        counters_.own = 5;
        ASSERT_TRUE(mail::MergePdfParts(*parts_, output_, context, mail::kAttachmentModeNames,
                                        nullptr, &counters_, elapsedMs_, error_))
            << error_;
        EXPECT_EQ(Describe(counters_), Describe(AttachmentPassCounters{}));
        pdf_test::ExpectQpdfCheckPasses(output_);
        QPDF pdf;
        pdf_test::PdfView view = pdf_test::ReadPdf(pdf, output_);
        ASSERT_EQ(view.pages.size(), 7u);
        // The link in part B still has the address it was rendered with, token and numbers
        // included.
        EXPECT_EQ(view.pages[2],
                  std::vector<std::string>{"uri:" + mail::MakeAttachmentLinkUrl(*token_, 1, 0)});
        EXPECT_FALSE(view.hasNameTree);
    }
}

TEST_F(PdfMergeTest, FailuresAreReported) {
    test_support::WriteFile(tmp_ / "damaged.pdf", "%PDF-1.4 nothing more");
    struct Case {
        const char* name;
        std::vector<fs::path> parts;
        fs::path output;
        std::string error;
        bool timed;
    };
    // The first three cases fail with a fixed message and an elapsed time of 0. The damaged part
    // exists and fails only while the parts are being joined, so time has been measured and
    // further text may follow the fixed beginning.
    const std::vector<Case> cases = {
        {"no parts", {}, output_, "No PDF parts to merge.", false},
        {"a part is missing",
         {(*parts_)[0], tmp_ / "missing.pdf", (*parts_)[2]},
         output_,
         "Cannot open a rendered PDF part.",
         false},
        {"output folder missing", *parts_, tmp_ / "no" / "combined.pdf",
         "Cannot create the combined PDF.", false},
        {"damaged part",
         {(*parts_)[0], tmp_ / "damaged.pdf"},
         output_,
         "Joining the rendered blocks into one PDF failed: ",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs are reset for each case, or a value left by the case before could satisfy
        // the checks.
        elapsedMs_ = 12345;
        error_.clear();
        // The counters pointer is null here, so a caller who does not want the counts may leave
        // them out.
        EXPECT_FALSE(mail::MergePdfParts(c.parts, c.output, &links_, mail::kAttachmentModeEmbed,
                                         &lost_, nullptr, elapsedMs_, error_));
        if (c.timed) {
            EXPECT_TRUE(error_.starts_with(c.error)) << error_;
            // Less than the starting value means that a measured time was stored; the exact figure
            // depends on the machine.
            EXPECT_LT(elapsedMs_, 12345u);
        } else {
            EXPECT_EQ(error_, c.error);
            EXPECT_EQ(elapsedMs_, 0u);
        }
    }
}

}  // namespace
