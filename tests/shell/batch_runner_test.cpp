/*
 * Drives BatchRunner through whole runs over real files in a temp folder, with a fake view,
 * prompter and converter, then compares the recorded calls, rows and messages with the files on
 * disk. Start reports its outcome at once and the conversion happens on a worker, so tests wait
 * for that worker before they read final results. Tests of stopping and shutdown act in the middle
 * instead, held there by a gate or an open question. The fakes are declared before the runner that
 * uses them and so outlive it.
 */
#include "shell/batch_runner.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/batch_fakes.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using shell::BatchJob;
using shell::BatchRunner;
using shell::MessageKind;
using shell::OverwriteChoice;
using shell::StartOutcome;
using shell_test::FakeConverter;
using shell_test::FakePrompter;
using shell_test::FakeView;
using shell_test::WaitForWorker;

// A missing file reads as an empty string, so a comparison with expected content fails instead of
// throwing.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates missing parent folders and replaces earlier content. Tests that clear the destination
// first rely on this to bring the folder back.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Messages in <temp>/in and a destination <temp>/out.
class BatchRunTest : public ::testing::Test {
protected:
    // The destination is created up front because Start refuses a folder that does not exist. The
    // files are listed in the order a, b, c, and tests address them by index.
    BatchRunTest() {
        fs::create_directories(out());
        for (const char* name : {"a", "b", "c"}) {
            const fs::path file = in() / (std::string(name) + ".eml");
            WriteFile(file, "Subject: test\r\n\r\nbody\r\n");
            files.push_back(file);
        }
    }

    fs::path in() const { return temp.path() / "in"; }
    fs::path out() const { return temp.path() / "out"; }

    // The format stays at its default, and tests using this job unchanged expect .pdf outputs.
    BatchJob PerFileJob() const {
        BatchJob job;
        job.files = files;
        job.destination.folder = out();
        job.mail.outputMode = 0;
        return job;
    }

    BatchJob CombinedJob() const {
        BatchJob job = PerFileJob();
        job.mail.outputMode = 1;
        job.naming.mergedName = u"combined.pdf";
        return job;
    }

    // Runs the job to its end.
    void Run(BatchRunner& runner, BatchJob job) {
        // A failed ASSERT ends this helper and not the test that called it. The runner belongs to
        // the caller, so its state can still be checked afterwards.
        ASSERT_EQ(runner.Start(std::move(job)), StartOutcome::Started);
        ASSERT_TRUE(WaitForWorker(runner));
    }

    test_support::TempFolder temp;
    std::vector<fs::path> files;
    FakeView view;
    FakeConverter converter;
};

TEST_F(BatchRunTest, StartChecksRefuseWithoutStartingAnything) {
    WriteFile(temp.path() / "plain-file", "x");
    struct Case {
        const char* what;
        fs::path destination;
        bool nextToSource;
        bool withFiles;
        StartOutcome outcome;
        const char16_t* text;
    };
    // The last case has an empty folder but gets as far as NoFiles, which shows that nextToSource
    // turns the folder check off.
    const Case cases[] = {
        {"empty destination", "", false, true, StartOutcome::NoDestination,
         u"Please select destination folder!"},
        {"missing folder", temp.path() / "missing", false, true, StartOutcome::NoDestination,
         u"Please select destination folder!"},
        {"a file, not a folder", temp.path() / "plain-file", false, true,
         StartOutcome::NoDestination, u"Please select destination folder!"},
        {"empty list", out(), false, false, StartOutcome::NoFiles,
         u"Please Add File(s) before start!"},
        {"next to source, empty list", "", true, false, StartOutcome::NoFiles,
         u"Please Add File(s) before start!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeView caseView;
        FakePrompter prompter;
        BatchRunner runner(caseView, prompter, converter);
        BatchJob job = PerFileJob();
        job.destination = {c.nextToSource, c.destination};
        if (!c.withFiles) job.files.clear();
        bool saved = false;
        // The callback belongs to an accepted start, so a refused one must leave saved false.
        EXPECT_EQ(runner.Start(job, [&] { saved = true; }), c.outcome);
        EXPECT_FALSE(saved);
        EXPECT_FALSE(runner.running());
        EXPECT_FALSE(runner.workerActive());
        ASSERT_EQ(caseView.messages().size(), 1u);
        EXPECT_EQ(caseView.messages()[0].kind, MessageKind::Warning);
        EXPECT_EQ(caseView.messages()[0].caption, u"Waring");
        EXPECT_EQ(caseView.messages()[0].text, c.text);
        // A refusal shows its one warning but never switches the window to running, so there is no
        // true and false pair to undo.
        EXPECT_TRUE(caseView.runningStates().empty());
        EXPECT_FALSE(caseView.progressVisible());
    }
    // The cases share this converter, so one check at the end covers them all.
    EXPECT_TRUE(converter.calls().empty());
}

TEST_F(BatchRunTest, NextToSourcePassesTheCheckAndWritesBesideEachMessage) {
    FakePrompter prompter;
    BatchRunner runner(view, prompter, converter);
    BatchJob job = PerFileJob();
    // No folder of this name exists, yet the run starts: with nextToSource set, the folder text is
    // not used as a path.
    job.destination = {true, "Overwrite original files"};
    Run(runner, job);
    ASSERT_EQ(converter.calls().size(), 3u);
    EXPECT_EQ(converter.calls()[0].output, in() / "a.pdf");
    EXPECT_TRUE(fs::exists(in() / "c.pdf"));
}

TEST_F(BatchRunTest, PerFileRunShowsRowsProgressAndTheFailureSummary) {
    // The second of three files fails; the calls checked below show that the run goes on to the
    // third.
    converter.failing = {files[1]};
    FakePrompter prompter;
    BatchRunner runner(view, prompter, converter);
    BatchJob job = PerFileJob();
    job.mail.format = 7;  // stored out of range: converted and named as PDF
    job.mail.attachMode = 5;
    job.mail.pageBreak = true;
    bool saved = false;
    ASSERT_EQ(runner.Start(job, [&] { saved = true; }), StartOutcome::Started);
    // Read before waiting for the worker, so the callback has to run before Start returns. That is
    // also why a plain bool is enough.
    EXPECT_TRUE(saved);
    ASSERT_TRUE(WaitForWorker(runner));

    const auto calls = converter.calls();
    ASSERT_EQ(calls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].inputs, std::vector<fs::path>{files[i]});
        // Format 7 falls back to 0, and the extension follows the fallback: a.eml becomes a.pdf.
        EXPECT_EQ(calls[i].output, out() / files[i].stem().concat(".pdf"));
        EXPECT_EQ(calls[i].options.format, 0u);
        EXPECT_EQ(calls[i].options.attachmentMode, 0u);
        EXPECT_EQ(calls[i].options.outputMode, 0);
        EXPECT_TRUE(calls[i].options.pageBreak);
        EXPECT_EQ(calls[i].options.progress, nullptr);
    }
    const auto rows = view.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].ok);
    EXPECT_EQ(rows[0].text, u"OK");
    EXPECT_FALSE(rows[1].ok);
    // The row shows a fixed word and not the converter's own failure text.
    EXPECT_EQ(rows[1].text, u"Error");
    EXPECT_EQ(rows[1].path, files[1]);
    EXPECT_TRUE(rows[2].ok);

    const auto messages = view.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages[0].caption, u"Waring");
    EXPECT_EQ(messages[0].text,
              u"1 of 3 email(s) could not be converted. See the list for details.");

    const auto status = view.statusTexts();
    // Three progress lines, one per file, and the final empty text that clears the line make at
    // least four. Only the first 8 characters are compared, since the path after them depends on
    // the temp folder.
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[0].substr(0, 8), u"1 / 3 - ");
    EXPECT_EQ(status[2].substr(0, 8), u"3 / 3 - ");
    EXPECT_EQ(status.back(), u"");
    EXPECT_EQ(view.progressMaximum(), 3);
    // The position counts files handled, not files converted, so it reaches 3 although one failed.
    EXPECT_EQ(view.progressPosition(), 3);
    EXPECT_FALSE(view.progressVisible());
    EXPECT_EQ(view.runningStates(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(runner.running());
}

TEST_F(BatchRunTest, PerFileRunWithoutFailuresShowsNoSummary) {
    FakePrompter prompter;
    BatchRunner runner(view, prompter, converter);
    Run(runner, PerFileJob());
    EXPECT_TRUE(view.messages().empty());
    EXPECT_EQ(view.rows().size(), 3u);
}

TEST_F(BatchRunTest, OverwriteChoicesOnExistingOutputs) {
    struct Case {
        OverwriteChoice first;
        OverwriteChoice second;  // used only when asked again
        size_t questions;
        bool renamed;
        bool skipped;
    };
    // Two outputs exist, so a choice for one file leads to two questions and an "All" choice to
    // one. In the "All" rows the second answer differs from the first, so a repeated question
    // would change the result for c as well as the count.
    const Case cases[] = {
        {OverwriteChoice::Overwrite, OverwriteChoice::Overwrite, 2, false, false},
        {OverwriteChoice::OverwriteAll, OverwriteChoice::Skip, 1, false, false},
        {OverwriteChoice::Rename, OverwriteChoice::Rename, 2, true, false},
        {OverwriteChoice::RenameAll, OverwriteChoice::Skip, 1, true, false},
        {OverwriteChoice::Skip, OverwriteChoice::Skip, 2, false, true},
        {OverwriteChoice::SkipAll, OverwriteChoice::Overwrite, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first));
        // Removes the outputs of the previous case. The WriteFile calls below create the folder
        // again, which Start needs.
        fs::remove_all(out());
        // a and c have outputs already; b has none and is never asked about.
        WriteFile(out() / "a.pdf", "old a");
        WriteFile(out() / "c.pdf", "old c");
        FakeView caseView;
        FakeConverter caseConverter;
        FakePrompter prompter({c.first, c.second});
        {
            // The inner scope destroys the runner before any result is read.
            BatchRunner runner(caseView, prompter, caseConverter);
            Run(runner, PerFileJob());
        }
        const auto asked = prompter.asked();
        // Asserted, not expected, because the lines below index into the list.
        ASSERT_EQ(asked.size(), c.questions);
        EXPECT_EQ(asked[0], out() / "a.pdf");
        if (c.questions == 2) {
            EXPECT_EQ(asked[1], out() / "c.pdf");
        }

        EXPECT_EQ(ReadAll(out() / "b.pdf"), "converted " + files[1].string());
        for (const char* name : {"a", "c"}) {
            const fs::path original = out() / (std::string(name) + ".pdf");
            // A renamed output gets its number before the extension: a.pdf becomes a_new(1).pdf,
            // and the old file stays as it was.
            const fs::path renamed = out() / (std::string(name) + "_new(1).pdf");
            const std::string input = (in() / (std::string(name) + ".eml")).string();
            if (c.skipped || c.renamed) {
                EXPECT_EQ(ReadAll(original), std::string("old ") + name);
            } else {
                EXPECT_EQ(ReadAll(original), "converted " + input);
            }
            EXPECT_EQ(fs::exists(renamed), c.renamed);
            if (c.renamed) {
                EXPECT_EQ(ReadAll(renamed), "converted " + input);
            }
        }
        // Skipped files are not failures and keep their status cells.
        EXPECT_EQ(caseView.rows().size(), c.skipped ? 1u : 3u);
        EXPECT_TRUE(caseView.messages().empty());
    }
}

TEST_F(BatchRunTest, StopAfterTheFirstFileEndsTheRunAndAllowsTheNext) {
    shell_test::Gate gate;
    // Blocks the worker inside the conversion of the first file; later files pass straight
    // through.
    converter.beforeConvert = [&](const fs::path& input) {
        if (input == files[0]) {
            gate.MarkReached();
            gate.WaitOpen();
        }
    };
    FakePrompter prompter;
    BatchRunner runner(view, prompter, converter);
    ASSERT_EQ(runner.Start(PerFileJob()), StartOutcome::Started);
    // From here on the worker is known to be inside the first conversion, so Stop meets a file in
    // hand on every run and not by chance of timing.
    gate.WaitReached();

    runner.Stop();
    // Idle at once, while the file in hand is still being converted.
    EXPECT_FALSE(runner.running());
    // The view already shows the end of the run although the worker is still alive. running()
    // describes what the window sees, workerActive() the thread.
    EXPECT_EQ(view.runningStates(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(view.progressVisible());
    EXPECT_EQ(view.statusTexts().back(), u"");
    // A Start while that worker ends changes nothing.
    EXPECT_EQ(runner.Start(PerFileJob()), StartOutcome::WorkerEnding);
    // Still the two entries of the first run: the refused start added none.
    EXPECT_EQ(view.runningStates().size(), 2u);

    gate.Open();
    ASSERT_TRUE(WaitForWorker(runner));
    // The file in hand is finished and reported as OK, and the second file is never begun.
    ASSERT_EQ(converter.calls().size(), 1u);
    ASSERT_EQ(view.rows().size(), 1u);
    EXPECT_TRUE(view.rows()[0].ok);
    EXPECT_TRUE(view.messages().empty());
    EXPECT_FALSE(fs::exists(out() / "b.pdf"));

    // The window can run again.
    converter.beforeConvert = nullptr;
    // The prompter has no scripted answers, so an a.pdf left from the first run would raise a
    // question that stays open, and the worker would not end.
    fs::remove(out() / "a.pdf");
    ASSERT_EQ(runner.Start(PerFileJob()), StartOutcome::Started);
    ASSERT_TRUE(WaitForWorker(runner));
    // One call from the stopped run and three from the complete one.
    EXPECT_EQ(converter.calls().size(), 4u);
    EXPECT_TRUE(fs::exists(out() / "c.pdf"));
}

TEST_F(BatchRunTest, AListedDuplicateIsConvertedTwiceAndMeetsItsOwnOutput) {
    // One answer is enough. The first conversion creates a.pdf, the second finds it and asks, and
    // Rename sends it to a_new(1).pdf.
    FakePrompter prompter({OverwriteChoice::Rename});
    BatchRunner runner(view, prompter, converter);
    BatchJob job = PerFileJob();
    job.files = {files[0], files[0]};
    Run(runner, job);
    const auto calls = converter.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].output, out() / "a.pdf");
    EXPECT_EQ(calls[1].output, out() / "a_new(1).pdf");
    EXPECT_EQ(prompter.asked(), std::vector<fs::path>{out() / "a.pdf"});
    // Both results go to the path; the window shows them on its first row with that path.
    ASSERT_EQ(view.rows().size(), 2u);
    EXPECT_EQ(view.rows()[0].path, files[0]);
    EXPECT_EQ(view.rows()[1].path, files[0]);
}

TEST_F(BatchRunTest, AnInvalidNamePartFailsTheRowsWithoutCallingTheEngine) {
    FakePrompter prompter;
    BatchRunner runner(view, prompter, converter);
    BatchJob job = PerFileJob();
    job.naming.useSuffix = true;
    // As part of a file name this would lead out of the destination folder. The name is refused
    // before the converter is called, and each file counts as a failure.
    job.naming.suffix = u"/../../escape";
    Run(runner, job);
    EXPECT_TRUE(converter.calls().empty());
    ASSERT_EQ(view.rows().size(), 3u);
    for (const auto& row : view.rows()) EXPECT_FALSE(row.ok);
    ASSERT_EQ(view.messages().size(), 1u);
    EXPECT_EQ(view.messages()[0].text,
              u"3 of 3 email(s) could not be converted. See the list for details.");
}

TEST_F(BatchRunTest, CombinedRunOutcomes) {
    struct Case {
        const char* what;
        bool fail;
        std::string errorText;
        // Expected state per file, in the order a, b, c.
        std::vector<bool> rowsOk;
        std::vector<MessageKind> kinds;
        std::u16string shownText;  // empty: the output path
    };
    // A loss text that contains the path of a message marks that message's row as failed. A text
    // that gives only a number leaves all rows OK, as the "partial loss" case shows.
    const std::string lossNamingB = "1 message(s) are missing: " + files[1].string();
    const Case cases[] = {
        {"success", false, "", {true, true, true}, {}, u""},
        {"engine failure with its text",
         true,
         "Cannot create temp directory.",
         {false, false, false},
         {MessageKind::Error},
         u"Cannot create temp directory."},
        {"engine failure without text", true, "", {false, false, false}, {MessageKind::Error}, u""},
        {"partial loss",
         false,
         "2 message(s) could not be rendered and are missing",
         {true, true, true},
         {MessageKind::Warning},
         u"2 message(s) could not be rendered and are missing"},
        {"partial loss naming a message",
         false,
         lossNamingB,
         {true, false, true},
         {MessageKind::Warning},
         std::u16string(lossNamingB.begin(), lossNamingB.end())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out());
        fs::create_directories(out());
        FakeView caseView;
        FakeConverter caseConverter;
        caseConverter.failCombined = c.fail;
        caseConverter.failText = c.errorText;
        // The same errorText serves as failure text or as loss text, depending on whether the call
        // fails.
        caseConverter.combinedLossText = c.fail ? "" : c.errorText;
        FakePrompter prompter;
        BatchRunner runner(caseView, prompter, caseConverter);
        BatchJob job = CombinedJob();
        // The job's merged name is combined.pdf, but format 1 is HTML and the extension follows
        // the format, so the output is combined.html.
        job.mail.format = 1;
        Run(runner, job);

        const auto calls = caseConverter.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].inputs, files);
        EXPECT_EQ(calls[0].output, out() / "combined.html");
        EXPECT_EQ(calls[0].options.outputMode, 1);
        EXPECT_EQ(calls[0].options.format, 1u);
        const auto rows = caseView.rows();
        ASSERT_EQ(rows.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(rows[i].path, files[i]);
            EXPECT_EQ(rows[i].ok, c.rowsOk[i]) << i;
        }
        const auto messages = caseView.messages();
        // The counts are asserted equal first, so kinds[0] exists whenever there is a message.
        ASSERT_EQ(messages.size(), c.kinds.size());
        if (!messages.empty()) {
            EXPECT_EQ(messages[0].kind, c.kinds[0]);
            EXPECT_EQ(messages[0].caption, c.kinds[0] == MessageKind::Error ? u"Error" : u"Waring");
            // Widening byte by byte gives the right UTF-16 only while the temp path is plain
            // ASCII.
            const std::string path = (out() / "combined.html").string();
            EXPECT_EQ(messages[0].text,
                      c.shownText.empty() ? std::u16string(path.begin(), path.end()) : c.shownText);
        }
        EXPECT_EQ(caseView.statusTexts().front(), u"Combining emails into one file...");
        // The progress reaches the end even when the combined call fails.
        EXPECT_EQ(caseView.progressPosition(), 3);
        EXPECT_EQ(caseView.runningStates(), (std::vector<bool>{true, false}));
    }
}

TEST_F(BatchRunTest, AnExistingCombinedFileIsAskedAbout) {
    struct Case {
        OverwriteChoice answer;
        bool converted;
        fs::path written;
    };
    // A combined run has one output and so at most one question; RenameAll acts here as a single
    // rename.
    const Case cases[] = {
        {OverwriteChoice::Overwrite, true, "combined.pdf"},
        {OverwriteChoice::RenameAll, true, "combined_new(1).pdf"},
        {OverwriteChoice::Skip, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        fs::remove_all(out());
        WriteFile(out() / "combined.pdf", "earlier");
        FakeView caseView;
        FakeConverter caseConverter;
        FakePrompter prompter({c.answer});
        BatchRunner runner(caseView, prompter, caseConverter);
        Run(runner, CombinedJob());
        EXPECT_EQ(prompter.asked(), std::vector<fs::path>{out() / "combined.pdf"});
        ASSERT_EQ(caseConverter.calls().size(), c.converted ? 1u : 0u);
        if (c.converted) {
            EXPECT_EQ(caseConverter.calls()[0].output, out() / c.written);
        }
        // The earlier content is replaced only by Overwrite. After a rename or a skip the old file
        // must be untouched.
        EXPECT_EQ(ReadAll(out() / "combined.pdf"),
                  c.written == "combined.pdf" ? "converted " + files[0].string() + " " +
                                                    files[1].string() + " " + files[2].string()
                                              : "earlier");
        // Skipping the only output leaves nothing to report, so no row gets a status, yet the run
        // still starts and ends in the view.
        EXPECT_EQ(caseView.rows().size(), c.converted ? 3u : 0u);
        EXPECT_EQ(caseView.runningStates(), (std::vector<bool>{true, false}));
    }
}

TEST_F(BatchRunTest, CombinedRunWithoutAUsableNameOrFolderCallsNoEngine) {
    struct Case {
        const char* what;
        shell::Destination destination;
        std::u16string mergedName;
        MessageKind kind;
        std::u16string textStart;
    };
    // Start accepts both jobs, and the problem is found during the run. That is why the running
    // states below hold true and false, unlike those of a refused start.
    const Case cases[] = {
        {"next to a source whose folder is gone",
         {true, {}},
         u"all.pdf",
         MessageKind::Warning,
         u"Please select destination folder!"},
        {"name leaving the folder",
         {false, out()},
         u"../all.pdf",
         MessageKind::Error,
         u"Invalid combined output name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeView caseView;
        FakeConverter caseConverter;
        FakePrompter prompter;
        BatchRunner runner(caseView, prompter, caseConverter);
        BatchJob job = CombinedJob();
        job.destination = c.destination;
        job.naming.mergedName = c.mergedName;
        // The folder "gone" is never created, so there is no place beside the source to write to.
        if (c.destination.nextToSource) job.files = {temp.path() / "gone" / "x.eml"};
        Run(runner, job);
        EXPECT_TRUE(caseConverter.calls().empty());
        ASSERT_EQ(caseView.messages().size(), 1u);
        EXPECT_EQ(caseView.messages()[0].kind, c.kind);
        // Only the beginning is compared, so the message may go on with further detail.
        EXPECT_EQ(caseView.messages()[0].text.substr(0, c.textStart.size()), c.textStart);
        EXPECT_EQ(caseView.runningStates(), (std::vector<bool>{true, false}));
        EXPECT_FALSE(caseView.progressVisible());
    }
}

TEST_F(BatchRunTest, ShutdownAnswersAnOpenQuestionWithSkipAndWaits) {
    WriteFile(out() / "a.pdf", "old a");
    FakePrompter silent;  // never answers
    {
        BatchRunner runner(view, silent, converter);
        // The existing a.pdf makes the very first file raise a question, and the worker then waits
        // for its answer. The loop below polls until the prompter has recorded it, so that
        // Shutdown is called with the question open.
        ASSERT_EQ(runner.Start(PerFileJob()), StartOutcome::Started);
        while (silent.asked().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Has to release the waiting worker itself, as nobody else answers. The check below
        // follows without a wait, so the worker must have ended when this returns.
        runner.Shutdown();
        EXPECT_FALSE(runner.workerActive());
    }
    EXPECT_EQ(ReadAll(out() / "a.pdf"), "old a");
    // Stop came while the question was open: nothing after the file in hand was converted.
    EXPECT_TRUE(converter.calls().empty());
}

TEST_F(BatchRunTest, TheWorkerConvertsOnTheCrashHooksSignalStack) {
    // Atomic because the hook counts on the worker thread while the total is read on the test's
    // thread.
    std::atomic<int> withStack{0};
    converter.beforeConvert = [&withStack](const std::filesystem::path&) {
        stack_t stack{};
        // With a null first argument sigaltstack changes nothing and just reports the calling
        // thread's alternate stack. Such stacks belong to one thread, so the query has to run
        // inside the hook, on the worker. SS_DISABLE means that none is set.
        if (::sigaltstack(nullptr, &stack) == 0 && (stack.ss_flags & SS_DISABLE) == 0) {
            ++withStack;
        }
    };
    FakePrompter prompter;
    BatchRunner runner(view, prompter, converter);
    Run(runner, PerFileJob());
    EXPECT_EQ(withStack.load(), static_cast<int>(converter.calls().size()));
    // Without this check the comparison above would also hold for a run that converted nothing, as
    // 0 equals 0.
    EXPECT_GT(withStack.load(), 0);
}

}  // namespace
