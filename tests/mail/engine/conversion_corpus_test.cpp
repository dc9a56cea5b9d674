// Converts every message of the shared corpus to PDF, HTML and text through the engine's entry.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "mail/engine/engine.h"
#include "mail/engine/renderer_runner.h"
#include "mail/message/header_texts.h"
#include "mail/message/message_loader.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// Six workers convert the files side by side. They only collect failures, and the main thread
// reports them after all have joined.
TEST(ConversionCorpus, EveryMessageConvertsToEveryFormat) {
    const std::vector<fs::path> files = test_support::CorpusEmlFiles();
    if (files.empty())
        POSTREL_SKIP_OR_FAIL("mail corpus not found at " << test_support::CorpusFolder());
    if (mail::LocateRenderer().empty()) POSTREL_SKIP_OR_FAIL("wkhtmltopdf is not installed");

    test_support::TempFolder tmp;
    // The post-increment is atomic, so no two workers get the same index. A worker stops once its
    // index reaches the number of files.
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::vector<std::string> failures;
    // Called from several workers at once, hence the lock around the shared vector.
    auto fail = [&](const fs::path& file, const std::string& what) {
        std::lock_guard<std::mutex> guard(lock);
        failures.push_back(file.parent_path().filename().string() + "/" + file.filename().string() +
                           ": " + what);
    };
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) {
            const fs::path& file = files[i];
            // The folder is named by index because files from different corpus folders may share a
            // name.
            fs::path out = tmp / std::to_string(i);
            fs::create_directory(out);
            for (uint32_t format : {0u, 1u, 2u}) {
                ConversionOptions options;
                options.format = format;
                fs::path output = out / (format == 0 ? "m.pdf" : format == 1 ? "m.html" : "m.txt");
                if (!ConvertMessageFile(file.c_str(), output.c_str(), options, nullptr)) {
                    fail(file, "format " + std::to_string(format) + ": " + GetLastEngineError());
                }
            }
            // The output of qpdf is thrown away, so the text is its exit code alone. Warnings give
            // a code other than 0 and count as a failure too.
            std::string check = test_support::CommandOutput(
                "qpdf --check '" + (out / "m.pdf").string() + "' >/dev/null 2>&1; echo $?");
            if (check != "0\n") fail(file, "qpdf --check failed");
            mail::LoadedMessage loaded;
            // A message the loader refuses skips only the subject check. Its conversions have been
            // checked above.
            if (mail::LoadMessageFile(file, loaded)) {
                std::string subject =
                    test_support::CollapseBlanks(mail::DecodedSubject(loaded.message));
                std::string text = test_support::ReadFile(out / "m.txt");
                // An empty subject is found at position 0 and passes.
                if (text.find(subject) == std::string::npos) fail(file, "text lacks " + subject);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) threads.emplace_back(work);
    for (auto& thread : threads) thread.join();
    // No worker is running any more, so the vector is read without the lock.
    for (const auto& failure : failures) ADD_FAILURE() << failure;
    std::cout << files.size() << " corpus messages converted to PDF, HTML and text\n";
}

}  // namespace
