// The batch run against the real engine: three messages of the shared corpus to PDF, one output
// per message and all combined.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/batch_runner.h"
#include "tests/shell/batch_fakes.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// Both output streams are discarded, so the captured text is just the exit status and the newline
// of echo. qpdf exits with 3 for mere warnings, so a file with warnings fails here too.
bool PassesQpdfCheck(const fs::path& pdf) {
    return test_support::CommandOutput("qpdf --check '" + pdf.string() +
                                       "' >/dev/null 2>&1; echo $?") == "0\n";
}

class EngineBatchRun : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine without the
    // corpus or the tools reports a skip, not a failure.
    void SetUp() override {
        const fs::path folder = test_support::CorpusFolder() / "eml" / "parser-suite-thirdparty";
        for (const char* name : {"000.eml", "001.eml", "002.eml"}) {
            if (!fs::is_regular_file(folder / name)) {
                GTEST_SKIP() << "mail corpus not found at " << test_support::CorpusFolder();
            }
            files.push_back(folder / name);
        }
        if (test_support::CommandOutput("command -v wkhtmltopdf >/dev/null && command -v qpdf "
                                        ">/dev/null && echo found") != "found\n") {
            GTEST_SKIP() << "wkhtmltopdf or qpdf is not installed";
        }
    }

    // Format 0 is PDF. Output mode 0 writes one file per message and 1 a combined file, the mode
    // that uses mergedName.
    shell::BatchJob Job(int32_t outputMode) const {
        shell::BatchJob job;
        job.files = files;
        job.destination.folder = temp.path();
        job.mail.format = 0;
        job.mail.outputMode = outputMode;
        job.naming.mergedName = u"combined.pdf";
        return job;
    }

    // The runner lives only for this call, while the view, prompter and engine belong to the
    // fixture and outlive it. A failed ASSERT leaves this helper but not the calling test.
    void Run(shell::BatchJob job) {
        shell::BatchRunner runner(view, prompter, engine);
        ASSERT_EQ(runner.Start(std::move(job)), shell::StartOutcome::Started);
        ASSERT_TRUE(shell_test::WaitForWorker(runner));
    }

    // Holds for both output modes: a combined run also reports one row per message, in list order.
    // The size is asserted first because the loop indexes files by row.
    void ExpectAllRowsOk() const {
        const auto rows = view.rows();
        ASSERT_EQ(rows.size(), files.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].path, files[i]);
            EXPECT_TRUE(rows[i].ok) << rows[i].path;
            EXPECT_EQ(rows[i].text, u"OK");
        }
        EXPECT_TRUE(view.messages().empty());
        EXPECT_EQ(view.runningStates(), (std::vector<bool>{true, false}));
    }

    test_support::TempFolder temp;
    std::vector<fs::path> files;
    shell_test::FakeView view;
    shell_test::FakePrompter prompter;
    shell::EngineMailConverter engine;
};

TEST_F(EngineBatchRun, OnePdfPerMessage) {
    Run(Job(0));
    for (const auto& file : files) {
        const fs::path pdf = temp.path() / file.stem().concat(".pdf");
        EXPECT_TRUE(fs::is_regular_file(pdf)) << pdf;
        EXPECT_TRUE(PassesQpdfCheck(pdf)) << pdf;
    }
    ExpectAllRowsOk();
    EXPECT_EQ(view.progressPosition(), 3);
}

TEST_F(EngineBatchRun, AllMessagesInOneCombinedPdf) {
    shell::BatchJob job = Job(1);
    job.mail.pageBreak = true;
    Run(std::move(job));
    const fs::path pdf = temp.path() / "combined.pdf";
    EXPECT_TRUE(fs::is_regular_file(pdf));
    EXPECT_TRUE(PassesQpdfCheck(pdf));
    // With page breaks each message starts a page of its own.
    const std::string pages =
        test_support::CommandOutput("qpdf --show-npages '" + pdf.string() + "' 2>/dev/null");
    // atoi gives 0 for empty output, so a failing qpdf call fails this check as well.
    EXPECT_GE(std::atoi(pages.c_str()), 3) << pages;
    ExpectAllRowsOk();
    // The temp folder holds no combined.pdf beforehand, so there is nothing to ask about.
    EXPECT_TRUE(prompter.asked().empty());
}

}  // namespace
