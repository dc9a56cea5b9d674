// Builds the page of every message of the shared corpus and renders it with the real renderer.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <qpdf/QPDF.hh>
#include <thread>

#include "mail/engine/renderer_runner.h"
#include "mail/message/message_loader.h"
#include "mail/page/message_page.h"
#include "mail/page/recovered_page.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// Six threads share the corpus. Each takes a file, builds its page, renders it and opens the PDF;
// a failure at one step is noted and the thread goes on with the next file, so one run reports all
// failing messages.
TEST(MessagePageCorpus, EveryPageBuildsAndRenders) {
    const std::vector<fs::path> files = test_support::CorpusEmlFiles();
    if (files.empty())
        POSTREL_SKIP_OR_FAIL("mail corpus not found at " << test_support::CorpusFolder());
    const fs::path renderer = mail::LocateRenderer();
    if (renderer.empty()) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed");

    test_support::TempFolder tmp;
    // The increment is atomic, so each index goes to exactly one thread; a thread stops when it
    // draws an index past the end.
    std::atomic<size_t> next{0};
    std::mutex failuresLock;
    std::vector<std::string> failures;
    auto fail = [&](const fs::path& file, const std::string& what) {
        std::lock_guard<std::mutex> lock(failuresLock);
        failures.push_back(file.filename().string() + ": " + what);
    };
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) {
            const fs::path& file = files[i];
            // The folder is named by index, because messages in different corpus folders may have
            // the same file name.
            fs::path job = tmp / ("job" + std::to_string(i));
            fs::create_directory(job);
            mail::LoadedMessage loaded;
            mail::PageLocation location;
            std::string error;
            bool built;
            if (mail::LoadMessageFile(file, loaded)) {
                mail::PageOptions options;
                options.messageText = &loaded.text;
                options.extraTextParts = true;
                built = mail::BuildMessagePage(loaded, job, options, location, error);
            } else {
                // A message that cannot be loaded still has to give a page, through the recovery
                // path.
                built = mail::BuildRecoveredPage(file, job, false, location, error);
            }
            if (!built) {
                fail(file, "page: " + error);
                continue;
            }
            mail::RendererRunResult result;
            fs::path pdf = job / "out.pdf";
            if (!mail::RenderHtmlToPdf(renderer, location.page, pdf, 120, result, error)) {
                fail(file, "render: " + error);
                continue;
            }
            // QPDF reports a broken file by throwing. An exception that left the thread function
            // would end the whole test program.
            try {
                QPDF document;
                document.processFile(pdf.c_str());
                if (document.getAllPages().empty()) fail(file, "PDF without pages");
            } catch (const std::exception& e) {
                fail(file, std::string("PDF: ") + e.what());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) threads.emplace_back(work);
    // After the joins no thread writes to the list any more, so it is read below without the lock.
    for (auto& thread : threads) thread.join();
    for (const auto& failure : failures) ADD_FAILURE() << failure;
    std::cout << files.size() << " corpus messages rendered\n";
}

}  // namespace
