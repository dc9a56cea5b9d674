// Merged conversions of whole batches through ConvertBatch, with the real renderer and qpdf.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mail/engine/engine.h"
#include "mail/engine/renderer_runner.h"
#include "mail/engine/work_folders.h"
#include "mail/text/base64.h"
#include "tests/mail/engine/job_folders.h"
#include "tests/mail/engine/pdf_inspect.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using pdf_inspect::EmbeddedFiles;
using pdf_inspect::LinkUris;
using pdf_inspect::PageCount;
using test_support::ReadFile;
using test_support::ScopedEnvironment;
using test_support::TempFolder;
using test_support::WriteFile;

// A 1x1 PNG.
const std::string kPng = mail::Base64Decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg"
    "==");

// The word by which a message is found in the outputs.
std::string Token(int i) {
    // Four digits and the closing word keep one token from being part of another: 1 gives
    // Msg-0001-end and 11 gives Msg-0011-end.
    char token[32];
    std::snprintf(token, sizeof token, "Msg-%04d-end", i);
    return token;
}

// Ends after a header line without the blank line, so the caller can add its Content-Type and then
// close the header itself.
std::string Head(int i) {
    return "From: Sender <sender@x.org>\r\nTo: team@x.org\r\nSubject: " + Token(i) +
           "\r\nDate: Tue, 2 Mar 2021 09:05:07 -0500\r\nMIME-Version: 1.0\r\n";
}

std::string PlainMessage(int i) {
    return Head(i) + "Content-Type: text/plain; charset=utf-8\r\n\r\nBody of message " +
           std::to_string(i) + ".\r\n";
}

std::string AttachmentName(int i) { return "att-" + std::to_string(i) + ".bin"; }

// Different bytes for every message, all 256 values among them.
std::string AttachmentBytes(int i) {
    std::string bytes;
    // 31 is odd, so every run of 256 bytes goes through all values once. The number i shifts the
    // start and the length: for i = 1 the first byte is 7 and there are 3001 bytes.
    for (int n = 0; n < 3000 + i; ++n) bytes.push_back(static_cast<char>((n * 31 + i * 7) % 256));
    return bytes;
}

// An HTML body that shows a picture and carries a script, and one attachment. With padding the
// picture file grows by 1.1 MiB after its end, which the renderer never reads but the chunk
// size counts: eight such messages fill a chunk.
std::string RichMessage(int i, bool padding, const std::string& bodyExtra = "") {
    std::string picture = kPng;
    if (padding) picture.append(1153434, 'p');
    // The outer part "m" holds the related part "r" and the attachment. The picture is tied to the
    // HTML by its Content-ID, which the cid: reference names, while the attachment belongs to the
    // message as a whole.
    return Head(i) +
           "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
           "--m\r\nContent-Type: multipart/related; boundary=\"r\"\r\n\r\n"
           "--r\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
           "<p>Body of message " +
           std::to_string(i) + " <img src=\"cid:logo@x\"></p><script>alert(1)</script>" +
           bodyExtra +
           "\r\n--r\r\nContent-Type: image/png\r\nContent-ID: <logo@x>\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" +
           mail::Base64Encode(picture) +
           "\r\n--r--\r\n"
           "--m\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; "
           "filename=\"" +
           AttachmentName(i) + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
           mail::Base64Encode(AttachmentBytes(i)) + "\r\n--m--\r\n";
}

// Page 0 means the whole document. Otherwise the same number is given as first and last page,
// counted from 1.
std::string PdfText(const fs::path& pdf, int page = 0) {
    std::string range =
        page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : "";
    return test_support::CommandOutput("pdftotext " + range + "'" + pdf.string() +
                                       "' - 2>/dev/null");
}

// The exit code is printed after qpdf's own output and looked for there. Warnings also give a code
// other than 0, so they count as a failure.
bool QpdfCheckPasses(const fs::path& pdf) {
    std::string out =
        test_support::CommandOutput("qpdf --check '" + pdf.string() + "' 2>&1; echo rc=$?");
    return out.find("rc=0") != std::string::npos;
}

// The messages whose tokens the text holds, each once and in batch order; a failure names the
// first one out of place.
std::vector<int> MessagesInOrder(const std::string& text, int count) {
    std::vector<int> found;
    size_t from = 0;
    for (int i = 0; i < count; ++i) {
        size_t at = text.find(Token(i));
        // A message that is absent is not a failure here. The caller compares the returned list
        // with the messages it expects.
        if (at == std::string::npos) continue;
        EXPECT_GE(at, from) << Token(i) << " is out of order";
        EXPECT_EQ(text.find(Token(i), at + 1), std::string::npos) << Token(i) << " twice";
        // The position moves on only when a token is found, so lost messages do not disturb the
        // order check for the rest.
        from = at;
        found.push_back(i);
    }
    return found;
}

// The end is not included: Range(0, 3) gives 0, 1, 2. The expected lists below rely on that when
// they leave out a block.
std::vector<int> Range(int from, int to) {
    std::vector<int> numbers;
    for (int i = from; i < to; ++i) numbers.push_back(i);
    return numbers;
}

// The first list is taken by value, so appending changes only the copy.
std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The sink and the progress callback are plain function pointers, so what they receive is kept in
// globals that SetUp clears.
std::vector<std::string> g_log;
void CollectLog(const char*, const char* text) { g_log.push_back(text); }

std::vector<std::pair<int, int>> g_progress;
void CollectProgress(void*, int step, int total) { g_progress.emplace_back(step, total); }

// Builds a batch from messages written to in_, converts it into out_ and lets the tests look at
// the output, the log and the progress steps. TMPDIR points into the test's own folder, so
// TearDown can check after each test that the engine has cleaned up its work folders.
class MergedConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = mail::LocateRenderer();
        if (renderer_.empty()) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed");
        fs::create_directory(in_);
        fs::create_directory(out_);
        g_log.clear();
        g_progress.clear();
        SetEngineLogSink(&CollectLog);
    }
    void TearDown() override {
        SetEngineLogSink(nullptr);
        EXPECT_EQ(JobFoldersLeft(tmp_.path()), 0u) << "a job folder was left behind";
        // Needed besides the check above, because an empty process folder holds no job folders and
        // would pass there.
        EXPECT_FALSE(ProcessTempFolderLeft(tmp_.path())) << "the process folder was left behind";
    }

    // The order of the calls is the batch order. It decides the chunk a message falls into and the
    // number of its attachment folder.
    void AddMessage(const std::string& name, const std::string& text) {
        WriteFile(in_ / name, text);
        paths_.push_back((in_ / name).string());
    }
    // Numbers start at 0 on each call. Called after messages of the same numbers have been added,
    // it would overwrite their files and list the paths twice.
    void AddPlainMessages(int count) {
        for (int i = 0; i < count; ++i) AddMessage(Token(i) + ".eml", PlainMessage(i));
    }
    void AddRichMessages(int count, bool padding) {
        for (int i = 0; i < count; ++i) AddMessage(Token(i) + ".eml", RichMessage(i, padding));
    }

    // Converts all added paths into one output. Format 0 is PDF, 1 HTML and 2 text. In a PDF,
    // attachment mode 0 embeds the files, 1 saves them in a folder with links and 2 only names
    // them. A null renderer leaves the choice to the engine.
    bool Convert(const fs::path& output, uint32_t format = 0, uint32_t attachmentMode = 0,
                 const char* renderer = nullptr, bool pageBreak = false) {
        std::vector<const char*> pointers;
        // An empty path is passed as a null pointer, which lets a test put a null entry into the
        // batch. The other pointers refer to the strings in paths_, so that list must not change
        // during the call.
        for (const auto& path : paths_) pointers.push_back(path.empty() ? nullptr : path.c_str());
        ConversionOptions options;
        options.format = format;
        options.attachmentMode = attachmentMode;
        options.outputMode = 1;
        options.pageBreak = pageBreak;
        options.progress = &CollectProgress;
        return ConvertBatch(pointers.data(), static_cast<int>(pointers.size()), output.c_str(),
                            options, renderer);
    }

    // Counts lines, not occurrences, and covers all conversions since g_log was last cleared. A
    // test that converts twice either clears it or expects the sum.
    int Logged(const std::string& part) {
        int times = 0;
        for (const auto& line : g_log) times += line.find(part) != std::string::npos;
        return times;
    }
    // Joins the collected lines for use in failure messages.
    std::string Log() {
        std::string all;
        for (const auto& line : g_log) all += line + "\n";
        return all;
    }

    // A renderer that fails on any input holding the word POISON-PILL and renders the rest.
    fs::path PoisonRenderer() {
        // The script looks at each argument that ends in .html. If such a file holds the word, it
        // writes "poisoned" to stderr and exits with 1, otherwise it replaces itself with the real
        // renderer and the same arguments. The tests find that word again in the engine's error
        // text.
        fs::path script = tmp_ / "poison-renderer";
        WriteFile(script,
                  "#!/bin/sh\nfor a; do case \"$a\" in *.html) if grep -q POISON-PILL \"$a\"; "
                  "then echo poisoned >&2; exit 1; fi;; esac; done\nexec '" +
                      renderer_.string() + "' \"$@\"\n");
        ::chmod(script.c_str(), 0755);
        return script;
    }

    // Has to stay the first member: the TMPDIR setting and both folders are built from it, and
    // being destroyed last it outlives them.
    TempFolder tmp_;
    ScopedEnvironment tmpdir_{"TMPDIR", tmp_.path().string()};
    // The fault hooks and the retry budget are unset here so that values from the machine cannot
    // change a result. A test that needs one sets it in its own scope.
    ScopedEnvironment noFailChunk_{"MAILVANE_FAIL_CHUNK", std::nullopt};
    ScopedEnvironment noFailOnce_{"MAILVANE_FAIL_CHUNK_ONCE", std::nullopt};
    ScopedEnvironment noBudget_{"MAILVANE_RETRY_BUDGET", std::nullopt};
    ScopedEnvironment noFailPass_{"MAILVANE_FAIL_ATTACH_PASS", std::nullopt};
    ScopedEnvironment noDrop_{"MAILVANE_DROP_STAGED", std::nullopt};
    fs::path in_ = tmp_ / "in";
    fs::path out_ = tmp_ / "out";
    fs::path renderer_;
    std::vector<std::string> paths_;
};

// 450 messages make chunks of 200, 200 and 50.
TEST_F(MergedConversionTest, LargeBatchToPdfIsRenderedInChunksOf200) {
    AddPlainMessages(450);
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf)) << GetLastEngineError();
    EXPECT_STREQ(GetLastEngineError(), "");
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    EXPECT_EQ(MessagesInOrder(PdfText(pdf), 450), Range(0, 450));
    EXPECT_EQ(Logged("mailvane: merged 450 message(s) -> 3 html chunk(s)"), 1) << Log();
    EXPECT_EQ(Logged("mailvane: merge start: 3 part(s)"), 1);
    EXPECT_EQ(Logged("mailvane: merged render ok: 3 part(s) of 3 chunk(s) joined in"), 1);
    // A step per message, then one per chunk.
    ASSERT_EQ(g_progress.size(), 453u);
    // While the messages are read the total is 450 and message i reports step i, counted from 0.
    // Once the chunks are known the total becomes 450 + 3 = 453, and the finished chunks report
    // 451 to 453.
    EXPECT_EQ(g_progress[449], std::make_pair(449, 450));
    EXPECT_EQ(g_progress[450], std::make_pair(451, 453));
    EXPECT_EQ(g_progress[452], std::make_pair(453, 453));

    // Without a retry budget the failing second chunk goes whole: exactly messages 200-399.
    ScopedEnvironment fail("MAILVANE_FAIL_CHUNK", "2");
    ScopedEnvironment budget("MAILVANE_RETRY_BUDGET", "0");
    g_log.clear();
    ASSERT_TRUE(Convert(pdf)) << GetLastEngineError();
    // The conversion still succeeds when only part of the batch is lost. The loss is reported
    // through the error text, which is empty after a full success.
    EXPECT_STREQ(GetLastEngineError(),
                 "200 message(s) could not be rendered and are missing from the combined PDF: "
                 "chunk failed on purpose (MAILVANE_FAIL_CHUNK)");
    EXPECT_EQ(MessagesInOrder(PdfText(pdf), 450), Concat(Range(0, 200), Range(400, 450)));
    EXPECT_EQ(Logged("mailvane: chunk 2/3 retry budget spent, 200 message(s) given up"), 1)
        << Log();
    // With a budget of 0 the failing chunk is given up as it is, without trying halves.
    EXPECT_EQ(Logged("retry: split"), 0);
    EXPECT_EQ(Logged("mailvane: merged render PARTIAL: 2 part(s) of 3 chunk(s) joined, 1 block(s) "
                     "/ 200 message(s) lost"),
              1);
}

// The limit of 200 messages does not apply to HTML, so all 450 land in one chunk. The text output
// must hold the same messages with no trace of the markup.
TEST_F(MergedConversionTest, LargeBatchToHtmlAndTextIsOneFile) {
    AddPlainMessages(450);
    const fs::path html = out_ / "combined.html";
    ASSERT_TRUE(Convert(html, 1)) << GetLastEngineError();
    const std::string page = ReadFile(html);
    EXPECT_EQ(MessagesInOrder(page, 450), Range(0, 450));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the page begins with the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    // "</section>" has 10 characters, so the next section has to open right behind the first one's
    // end tag.
    EXPECT_EQ(page.find("<section class=\"eml-letter\">", page.find("</section>")),
              page.find("</section>") + 10)
        << "sections follow each other";
    EXPECT_EQ(Logged("mailvane: merged 450 message(s) -> 1 html chunk(s)"), 1);

    const fs::path txt = out_ / "combined.txt";
    ASSERT_TRUE(Convert(txt, 2)) << GetLastEngineError();
    const std::string text = ReadFile(txt);
    EXPECT_EQ(MessagesInOrder(text, 450), Range(0, 450));
    EXPECT_EQ(text.find("</"), std::string::npos);
    EXPECT_EQ(text.find("eml-letter"), std::string::npos);
}

TEST_F(MergedConversionTest, AttachmentsOfEveryMessageAreEmbeddedInTheCombinedPdf) {
    AddRichMessages(24, true);
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf)) << GetLastEngineError();
    EXPECT_STREQ(GetLastEngineError(), "");
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    EXPECT_EQ(MessagesInOrder(PdfText(pdf), 24), Range(0, 24));
    // The padded pictures close a chunk after every eighth message.
    EXPECT_EQ(Logged("mailvane: merged 24 message(s) -> 3 html chunk(s)"), 1) << Log();
    EXPECT_EQ(Logged("mailvane: merged attachments: mode=0 messages=24 attachments=24 "), 1)
        << Log();
    auto files = EmbeddedFiles(pdf);
    ASSERT_EQ(files.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        EXPECT_TRUE(files[AttachmentName(i)] == AttachmentBytes(i)) << AttachmentName(i);
    }
    // Embedded files are not also saved beside the PDF.
    EXPECT_FALSE(fs::exists(out_ / "combined_attachments"));
}

// The second chunk holds messages 8 to 15 and the hook fails its halves as well. It is split 8
// into 4 + 4, then two times 2 + 2, then four times 1 + 1, which makes 2 + 4 + 8 = 14 failed
// halves and 8 lost blocks.
TEST_F(MergedConversionTest, FailingChunkIsSplitDownToSingleMessages) {
    AddRichMessages(24, true);
    ScopedEnvironment fail("MAILVANE_FAIL_CHUNK", "2");
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf)) << GetLastEngineError();
    EXPECT_STREQ(GetLastEngineError(),
                 "8 message(s) could not be rendered and are missing from the combined PDF: "
                 "chunk failed on purpose (MAILVANE_FAIL_CHUNK)");
    EXPECT_EQ(MessagesInOrder(PdfText(pdf), 24), Concat(Range(0, 8), Range(16, 24)));
    EXPECT_EQ(Logged("mailvane: chunk 2/3 retry: split into 4 + 4 message(s) (depth 1)"), 1)
        << Log();
    EXPECT_EQ(Logged("retry: split into 2 + 2 message(s) (depth 2)"), 2);
    EXPECT_EQ(Logged("retry: split into 1 + 1 message(s) (depth 3)"), 4);
    EXPECT_EQ(Logged("mailvane: chunk 2/3 half FAILED"), 14);
    EXPECT_EQ(Logged("mailvane: merged render PARTIAL: 2 part(s) of 3 chunk(s) joined, 8 block(s) "
                     "/ 8 message(s) lost"),
              1);
    EXPECT_EQ(Logged("lost_messages=8 lost_skipped=8 ok"), 1) << Log();
    // Lost messages keep their attachments out of the PDF.
    auto files = EmbeddedFiles(pdf);
    // 24 attachments less the 8 of the lost chunk.
    EXPECT_EQ(files.size(), 16u);
    for (int i = 8; i < 16; ++i) EXPECT_EQ(files.count(AttachmentName(i)), 0u);
    // Message 17 comes after the gap. Its bytes show that the remaining attachments still belong
    // to the right messages.
    EXPECT_TRUE(files[AttachmentName(17)] == AttachmentBytes(17));
}

// Only the first run of chunk 1 fails. Its two halves then render, so 2 + 1 + 1 = 4 parts are
// joined, no message is lost and the error stays empty.
TEST_F(MergedConversionTest, ChunkFailingOnceRendersAsTwoHalves) {
    AddRichMessages(24, true);
    ScopedEnvironment failOnce("MAILVANE_FAIL_CHUNK_ONCE", "1");
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf)) << GetLastEngineError();
    EXPECT_STREQ(GetLastEngineError(), "");
    EXPECT_EQ(MessagesInOrder(PdfText(pdf), 24), Range(0, 24));
    EXPECT_EQ(Logged("mailvane: chunk 1/3 FAILED"), 1) << Log();
    EXPECT_EQ(Logged("mailvane: chunk 1/3 half ok"), 2);
    EXPECT_EQ(Logged("mailvane: merged render ok: 4 part(s) of 3 chunk(s)"), 1);
    EXPECT_EQ(EmbeddedFiles(pdf).size(), 24u);
}

// The first chunk renders while the later ones are built; its real failure is logged, split and
// reported in the same order and with the same result as any other chunk's.
TEST_F(MergedConversionTest, FirstChunkFailingWhileTheOthersAreBuiltIsSplitInItsTurn) {
    // Only message 3 carries the word that makes the renderer fail.
    for (int i = 0; i < 24; ++i) {
        AddMessage(Token(i) + ".eml", RichMessage(i, true, i == 3 ? "<p>POISON-PILL</p>" : ""));
    }
    const fs::path poison = PoisonRenderer();
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf, 0, 0, poison.c_str())) << GetLastEngineError();
    // Only the beginning is compared, since more text may follow the word from stderr.
    EXPECT_EQ(std::string(GetLastEngineError())
                  .rfind("1 message(s) could not be rendered and are missing from the combined "
                         "PDF: wkhtmltopdf exited with code 1. Stderr: poisoned",
                         0),
              0u)
        << GetLastEngineError();
    EXPECT_EQ(MessagesInOrder(PdfText(pdf), 24), Concat(Range(0, 3), Range(4, 24)));
    // Messages 0 to 3 fail, then 0 and 1 render, 2 and 3 fail, 2 renders and 3 is lost, and 4 to 7
    // render. Chunk 1 thus leaves three parts, and with the other two chunks this makes the 5 of
    // the last line.
    const std::vector<std::string> expected = {
        "mailvane: merged 24 message(s) -> 3 html chunk(s)",
        "mailvane: chunk 1/3 FAILED",
        "mailvane: chunk 1/3 retry: split into 4 + 4 message(s) (depth 1)",
        "mailvane: chunk 1/3 retry: split into 2 + 2 message(s) (depth 2)",
        "mailvane: chunk 1/3 retry: split into 1 + 1 message(s) (depth 3)",
        "mailvane: chunk 1/3 half ok",
        "mailvane: chunk 2/3 ok",
        "mailvane: chunk 3/3 ok",
        "mailvane: merged render PARTIAL: 5 part(s) of 3 chunk(s) joined, 1 block(s) / 1 "
        "message(s) lost"};
    size_t line = 0;
    // The position in the log never moves back, so the texts must appear in this order. Other
    // lines may stand between them.
    for (const std::string& text : expected) {
        while (line < g_log.size() && g_log[line].find(text) == std::string::npos) ++line;
        ASSERT_LT(line, g_log.size()) << "not in order: " << text << "\n" << Log();
    }
    // A step per message, then one per chunk.
    ASSERT_EQ(g_progress.size(), 27u);
    // The total grows from 24 to 24 + 3 = 27 when the chunks are counted. The failed and repeated
    // runs of chunk 1 add no steps of their own.
    EXPECT_EQ(g_progress[23], std::make_pair(23, 24));
    EXPECT_EQ(g_progress[24], std::make_pair(25, 27));
    EXPECT_EQ(g_progress[26], std::make_pair(27, 27));
    auto files = EmbeddedFiles(pdf);
    EXPECT_EQ(files.size(), 23u);
    EXPECT_EQ(files.count(AttachmentName(3)), 0u);
}

// Attachment mode 1 saves the files in numbered folders beside the PDF. With no retry budget the
// second chunk goes whole, so messages 8 to 15 must leave neither a folder nor a link.
TEST_F(MergedConversionTest, LostMessagesKeepTheirAttachmentsOutOfTheFolder) {
    AddRichMessages(24, true);
    ScopedEnvironment fail("MAILVANE_FAIL_CHUNK", "2");
    ScopedEnvironment budget("MAILVANE_RETRY_BUDGET", "0");
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf, 0, 1)) << GetLastEngineError();
    EXPECT_EQ(std::string(GetLastEngineError()).rfind("8 message(s) could not be rendered", 0), 0u);
    EXPECT_EQ(Logged("mailvane: chunk 2/3 retry budget spent, 8 message(s) given up"), 1) << Log();
    const fs::path folder = out_ / "combined_attachments";
    for (int i = 0; i < 24; ++i) {
        char number[8];
        // The folder name is the position in the batch with five digits. Numbers are not closed up
        // after a loss: message 17 keeps 00017.
        std::snprintf(number, sizeof number, "%05d", i);
        const fs::path saved = folder / number / AttachmentName(i);
        if (i >= 8 && i < 16) {
            EXPECT_FALSE(fs::exists(folder / number)) << saved;
        } else {
            EXPECT_TRUE(ReadFile(saved) == AttachmentBytes(i)) << saved;
        }
    }
    auto uris = LinkUris(pdf);
    // The link is relative to the PDF, so output and folder can be moved together.
    EXPECT_NE(std::find(uris.begin(), uris.end(), "./combined_attachments/00017/att-17.bin"),
              uris.end());
    EXPECT_EQ(uris.size(), 16u);
    // Files saved in the folder are not embedded as well.
    EXPECT_TRUE(EmbeddedFiles(pdf).empty());
}

// Three messages form one chunk, and every run of it fails. With nothing left to join the
// conversion itself fails, and its error is the first one as it stands, without the count of lost
// messages in front.
TEST_F(MergedConversionTest, EveryChunkLostFailsWithTheFirstError) {
    AddPlainMessages(3);
    ScopedEnvironment fail("MAILVANE_FAIL_CHUNK", "1");
    const fs::path pdf = out_ / "combined.pdf";
    EXPECT_FALSE(Convert(pdf));
    EXPECT_STREQ(GetLastEngineError(), "chunk failed on purpose (MAILVANE_FAIL_CHUNK)");
    EXPECT_EQ(Logged("mailvane: merged render FAILED, all 1 chunk(s) lost"), 1) << Log();
    EXPECT_EQ(Logged("half FAILED"), 2 + 2);  // 1 + 2 messages, then 1 + 1
}

// A message the renderer cannot take is isolated, deeper than three halvings, and only it is
// lost.
TEST_F(MergedConversionTest, OneBadMessageOfALargeChunkIsIsolated) {
    // Message 13 is reached in six splits: 40 into 20 + 20, then 10 + 10, then 5 + 5, then
    // messages 10 to 14 into 2 + 3, 12 to 14 into 1 + 2, and 13 and 14 into 1 + 1.
    for (int i = 0; i < 40; ++i) {
        AddMessage(Token(i) + ".eml",
                   i == 13 ? Head(i) + "Content-Type: text/plain\r\n\r\nPOISON-PILL\r\n"
                           : PlainMessage(i));
    }
    const fs::path poison = PoisonRenderer();
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf, 0, 0, poison.c_str())) << GetLastEngineError();
    EXPECT_EQ(std::string(GetLastEngineError())
                  .rfind("1 message(s) could not be rendered and are missing from the combined "
                         "PDF: wkhtmltopdf exited with code 1. Stderr: poisoned",
                         0),
              0u)
        << GetLastEngineError();
    // Message 14 shared the last pair with the bad one and still has to appear.
    EXPECT_EQ(MessagesInOrder(PdfText(pdf), 40), Concat(Range(0, 13), Range(14, 40)));
    EXPECT_EQ(Logged("retry: split into 1 + 1 message(s) (depth 6)"), 1) << Log();
    EXPECT_EQ(Logged("1 block(s) / 1 message(s) lost"), 1);
}

// One chunk of two messages whose second is lost: the single remaining part goes through the
// attachment pass without the lost message's rows.
TEST_F(MergedConversionTest, SinglePartWithALostMessageLeavesItsAttachmentOut) {
    AddMessage("a.eml", RichMessage(0, false));
    // The word sits in the HTML body, so the half with this message fails while the other one
    // renders.
    AddMessage("b.eml", RichMessage(1, false, "POISON-PILL"));
    const fs::path poison = PoisonRenderer();
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf, 0, 0, poison.c_str())) << GetLastEngineError();
    EXPECT_EQ(std::string(GetLastEngineError()).rfind("1 message(s) could not be rendered", 0), 0u);
    EXPECT_EQ(Logged("mailvane: single part, attachments pass"), 1) << Log();
    EXPECT_EQ(Logged("lost_messages=1 lost_skipped=1 ok"), 1);
    auto files = EmbeddedFiles(pdf);
    // The remaining file is the one of message 0, and the bytes below confirm that it was not
    // mixed up with the lost one.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[AttachmentName(0)] == AttachmentBytes(0));
}

TEST_F(MergedConversionTest, FailedAttachmentPassFallsBackToNames) {
    AddRichMessages(3, false);
    // The empty value is enough, because this hook only looks at whether the variable is set.
    ScopedEnvironment failPass("MAILVANE_FAIL_ATTACH_PASS", "");
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf, 0, 1)) << GetLastEngineError();
    EXPECT_STREQ(GetLastEngineError(), "");
    // The pass is first tried in mode 1 and fails. It is then run again in mode 2, which needs no
    // files, so the conversion succeeds and reports no error.
    EXPECT_EQ(Logged("mailvane: merged attachments: mode=1 messages=3 attachments=3 "), 1) << Log();
    EXPECT_EQ(Logged(" FAILED in "), 1);
    EXPECT_EQ(Logged("mailvane: merged attachments: mode=2 messages=3"), 1);
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    EXPECT_TRUE(LinkUris(pdf).empty());
    // The names remain readable on the pages although nothing is linked.
    EXPECT_NE(PdfText(pdf).find(AttachmentName(2)), std::string::npos);
    // The failed first pass must not leave a folder behind.
    EXPECT_FALSE(fs::exists(out_ / "combined_attachments"));
}

// Staged files that vanish before the join are left out of the pass: the pages cannot be
// built again, so their rows are corrected in place.
TEST_F(MergedConversionTest, StagedFilesLostBeforeTheJoinAreLeftOut) {
    AddRichMessages(3, false);
    ScopedEnvironment drop("MAILVANE_DROP_STAGED", "1");
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf)) << GetLastEngineError();
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    // Neither a file nor a link may remain, since both would refer to attachments that are no
    // longer there.
    EXPECT_TRUE(EmbeddedFiles(pdf).empty());
    EXPECT_TRUE(LinkUris(pdf).empty());
    // The three rows are still found and counted as the engine's own. What drops to 0 is the
    // number of embedded files.
    EXPECT_EQ(Logged("mailvane: merged attachments: mode=0 messages=3 attachments=3 own=3 "), 1)
        << Log();
    EXPECT_EQ(Logged("embedded=0 embedded_files=0 unlinked=0 downgraded=0 "), 1);
    // The missing files are no error of the pass, so it is not repeated in another mode.
    EXPECT_EQ(Logged(" FAILED in "), 0) << Log();
}

// The same over several chunks, whose parts are merged while later chunks render: pages already
// taken in with links to the saved files are not used once those files turn out to be gone.
TEST_F(MergedConversionTest, StagedFilesLostBeforeTheJoinAreLeftOutOfEveryChunk) {
    AddRichMessages(24, true);
    ScopedEnvironment drop("MAILVANE_DROP_STAGED", "1");
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf, 0, 1)) << GetLastEngineError();
    EXPECT_EQ(Logged("mailvane: merged 24 message(s) -> 3 html chunk(s)"), 1) << Log();
    EXPECT_TRUE(QpdfCheckPasses(pdf));
    EXPECT_TRUE(LinkUris(pdf).empty());
    // All 24 rows are recognised and all 24 are taken out, so no chunk keeps a row that was
    // prepared before the files went missing.
    EXPECT_EQ(Logged("own=24 unmatched=0 removed=24 foreign=0 folder=0 "), 1) << Log();
    // With nothing to save the attachment folder is not created, although mode 1 asks for one.
    EXPECT_FALSE(fs::exists(out_ / "combined_attachments"));
}

// The combined PDF goes straight to its path, whatever letters the path holds.
TEST_F(MergedConversionTest, NonAsciiOutputPathIsWrittenDirectly) {
    AddPlainMessages(2);
    // The folder name is given as UTF-8 bytes outside ASCII.
    const fs::path folder = out_ / "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82";
    fs::create_directory(folder);
    ASSERT_TRUE(Convert(folder / "combined.pdf")) << GetLastEngineError();
    EXPECT_EQ(MessagesInOrder(PdfText(folder / "combined.pdf"), 2), Range(0, 2));
    bool detour = false;
    // Goes through the whole temp folder, in which the output folder lies as well.
    for (const auto& entry : fs::recursive_directory_iterator(tmp_.path())) {
        detour = detour || entry.path().filename() == "wkhtml_out.pdf";
    }
    EXPECT_FALSE(detour);
}

TEST_F(MergedConversionTest, PageBreakStartsEveryMessageOnItsOwnPage) {
    AddPlainMessages(5);
    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf, 0, 0, nullptr, true)) << GetLastEngineError();
    ASSERT_EQ(PageCount(pdf), 5u);
    for (int page = 1; page <= 5; ++page) {
        // Searching one page for all five tokens shows both that its message is there and that no
        // other has slipped in. Page numbers start at 1 and messages at 0.
        EXPECT_EQ(MessagesInOrder(PdfText(pdf, page), 5), std::vector<int>{page - 1});
    }
    // The same batch without page breaks fits on one page, so the five pages above come from the
    // option.
    ASSERT_TRUE(Convert(pdf)) << GetLastEngineError();
    EXPECT_EQ(PageCount(pdf), 1u);
    // One line for each of the two conversions, as the log is not cleared in between.
    EXPECT_EQ(Logged("mailvane: single part, no merge needed"), 2);
}

// Paths and errors are text in the combined document: a file name that opens a comment or a
// style element hides none of the messages after it.
TEST_F(MergedConversionTest, FileNamesWithMarkupHideNothing) {
    AddMessage(Token(0) + ".eml", PlainMessage(0));
    // A folder with the name of a message cannot be read as a file, so its path has to appear in
    // an error line of the output.
    fs::create_directory(in_ / "a<!--b.eml");
    paths_.push_back((in_ / "a<!--b.eml").string());
    fs::create_directory(in_ / "c<style>d.eml");
    paths_.push_back((in_ / "c<style>d.eml").string());
    // Text without any header is still taken as a message, and its token must show up between the
    // others.
    AddMessage("not a message.eml", "Just some words, " + Token(1) + ", and no header.\r\n");
    // Convert passes this entry as a null pointer.
    paths_.push_back("");
    AddMessage(Token(2) + ".eml", PlainMessage(2));

    const fs::path html = out_ / "combined.html";
    ASSERT_TRUE(Convert(html, 1)) << GetLastEngineError();
    const std::string page = ReadFile(html);
    // Four tokens are looked for but only 0 to 2 exist, so the result is also right only if no
    // fourth one turns up.
    EXPECT_EQ(MessagesInOrder(page, 4), Range(0, 3));
    EXPECT_NE(page.find("<p class=\"eml-error\">Could not parse: " + in_.string() +
                        "/a&lt;!--b.eml - Cannot read EML file.</p>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<p class=\"eml-error\">Could not parse: " + in_.string() +
                        "/c&lt;style&gt;d.eml - "),
              std::string::npos);
    // The name appears only in escaped form, and nothing else in the page opens a comment either.
    EXPECT_EQ(page.find("<!--"), std::string::npos);
    // A null entry has no section and no progress step; the others keep their positions.
    size_t sections = 0;
    for (size_t at = page.find("<section"); at != std::string::npos;
         at = page.find("<section", at + 1)) {
        ++sections;
    }
    // Six entries less the null one. The two unreadable folders have sections too, which hold
    // their error text.
    EXPECT_EQ(sections, 5u);
    // Step 4 belongs to the null entry and is left out, while the total stays 6.
    std::vector<std::pair<int, int>> steps = {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {5, 6}};
    EXPECT_EQ(g_progress, steps);

    const fs::path pdf = out_ / "combined.pdf";
    ASSERT_TRUE(Convert(pdf)) << GetLastEngineError();
    // On the PDF pages the names show their original characters, since the escapes are resolved
    // when the page is rendered.
    const std::string text = PdfText(pdf);
    EXPECT_EQ(MessagesInOrder(text, 4), Range(0, 3));
    EXPECT_NE(text.find("Could not parse: " + in_.string() + "/a<!--b.eml - Cannot read EML"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Could not parse: " + in_.string() + "/c<style>d.eml"), std::string::npos);
    EXPECT_TRUE(EmbeddedFiles(pdf).empty());
}

// A boundary that ends in a blank once threw out of the raw part walk and ended the batch.
TEST_F(MergedConversionTest, BoundaryEndingInABlankIsOneMessageAmongOthers) {
    AddRichMessages(1, false);
    // The quoted boundary is "b" followed by a blank, and the separator lines carry the same
    // blank. Its text has to come out like that of any other message.
    AddMessage("blank.eml",
               "From: a@example.com\r\nSubject: x\r\n"
               "Content-Type: multipart/mixed; boundary=\"b \"\r\n\r\n"
               "--b \r\nContent-Type: text/plain\r\n\r\nhello\r\n--b --\r\n");
    for (uint32_t format : {0u, 1u}) {
        SCOPED_TRACE(format);
        const fs::path output = out_ / (format == 0 ? "combined.pdf" : "combined.html");
        ASSERT_TRUE(Convert(output, format)) << GetLastEngineError();
        EXPECT_STREQ(GetLastEngineError(), "");
        const std::string text = format == 0 ? PdfText(output) : ReadFile(output);
        EXPECT_EQ(MessagesInOrder(text, 1), Range(0, 1));
        EXPECT_NE(text.find("hello"), std::string::npos) << text;
        // Neither message may be replaced by an error line.
        EXPECT_EQ(text.find("Could not"), std::string::npos) << text;
    }
}

TEST_F(MergedConversionTest, HtmlOutputIsSanitisedWithImagesAndAttachmentsBesideIt) {
    AddRichMessages(2, false);
    const fs::path html = out_ / "combined.html";
    ASSERT_TRUE(Convert(html, 1)) << GetLastEngineError();
    const std::string page = ReadFile(html);
    EXPECT_EQ(MessagesInOrder(page, 2), Range(0, 2));
    // The script is gone, the cid: reference has been resolved, and no reference leads to the
    // assets folder, which is not part of the output.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("cid:"), std::string::npos);
    EXPECT_EQ(page.find("\"assets/"), std::string::npos);
    for (int i = 0; i < 2; ++i) {
        // Both messages have a first picture, so the batch position in front of the name keeps the
        // second from overwriting the first.
        const std::string picture = "m" + std::to_string(i) + "_asset_1.png";
        EXPECT_NE(page.find("src=\"combined_files/" + picture + "\""), std::string::npos);
        EXPECT_EQ(ReadFile(out_ / "combined_files" / picture), kPng);
        const std::string folder = i == 0 ? "00000" : "00001";
        // The attachment mode is 0 here as well. An HTML page cannot embed files like a PDF, so
        // they are saved in the folder and linked.
        EXPECT_NE(page.find("href=\"./combined_attachments/" + folder + "/" + AttachmentName(i)),
                  std::string::npos);
        EXPECT_TRUE(ReadFile(out_ / "combined_attachments" / folder / AttachmentName(i)) ==
                    AttachmentBytes(i));
    }
}

}  // namespace

namespace {

// One message's unfinished markup ends with its own section: the messages after it still show.
TEST_F(MergedConversionTest, UnclosedMarkupHidesNoLaterMessage) {
    AddRichMessages(1, false);
    // Each opener is left without its end, and a browser would take what follows as its content or
    // as part of its structure. If one reached past its own section, the messages after it would
    // vanish from the output.
    const char* openers[] = {"<!-- never closed", "<plaintext>", "<xmp>",          "<textarea>",
                             "<title>",           "<style>",     "<script>",       "<noscript>",
                             "<iframe>",          "<svg><desc>", "<table><tr><td>"};
    int i = 1;
    for (const char* opener : openers) {
        AddMessage(Token(i) + ".eml", Head(i) +
                                          "Content-Type: text/html; charset=utf-8\r\n\r\n"
                                          "<p>Body of message " +
                                          std::to_string(i) + "</p>" + opener + "\r\n");
        ++i;
    }
    AddPlainMessages(0);
    // Comes after every opener, with number 12 after the rich message 0 and the eleven openers, so
    // it would suffer from any of them. It makes 13 messages in all.
    AddMessage(Token(i) + ".eml", PlainMessage(i));
    const int count = i + 1;
    for (uint32_t format : {0u, 1u, 2u}) {
        SCOPED_TRACE(format);
        const fs::path output = out_ / (format == 0   ? "combined.pdf"
                                        : format == 1 ? "combined.html"
                                                      : "combined.txt");
        ASSERT_TRUE(Convert(output, format)) << GetLastEngineError();
        const std::string text = format == 0 ? PdfText(output) : ReadFile(output);
        EXPECT_EQ(MessagesInOrder(text, count), Range(0, count)) << text;
        // The token stands in the subject, so the body of the last message is checked on its own.
        EXPECT_NE(text.find("Body of message " + std::to_string(i)), std::string::npos) << text;
    }
}

// A link stands where each output should go. The conversion has to put a regular file in its place
// and must not write through it, for all three formats with attachment modes 0 and 2.
TEST_F(MergedConversionTest, EveryOutputReplacesALinkAtItsPath) {
    AddRichMessages(2, false);
    const fs::path victim = tmp_ / "victim";
    const char* extensions[] = {".pdf", ".html", ".txt"};
    for (uint32_t format : {0u, 1u, 2u}) {
        for (uint32_t mode : {0u, 2u}) {
            // Each pair of format and mode has its own file name, so no output of an earlier round
            // is in the way.
            const std::string name = "f" + std::to_string(format) + "m" + std::to_string(mode);
            const fs::path output = out_ / (name + extensions[format]);
            // Written afresh in each round, so a change is noticed in the round that caused it.
            WriteFile(victim, "keep me");
            fs::create_symlink(victim, output);
            ASSERT_TRUE(Convert(output, format, mode)) << name << ": " << GetLastEngineError();
            EXPECT_EQ(ReadFile(victim), "keep me") << name;
            EXPECT_FALSE(fs::is_symlink(output)) << name;
            EXPECT_GT(fs::file_size(output), 0u) << name;
            // Checked after each conversion, because TearDown would not tell which one had left
            // the folder.
            EXPECT_FALSE(ProcessTempFolderLeft(tmp_.path())) << name;
        }
    }
}

}  // namespace
