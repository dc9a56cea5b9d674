// Converts 200 messages of the shared corpus to one PDF each through the batch run and the real
// engine, as the window's Start does, and prints the time per message.
//
// The messages are the corpus's .eml files (POSTREL_CORPUS_DIR or the folder beside the
// project), taken in turn until there are 200, each under a name of its own so that every output
// is new. Without the corpus or the renderer nothing is measured.
//
// Usage: bench_batch_run [MESSAGES]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shell/batch_runner.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path CorpusFolder() {
    const char* fromEnvironment = std::getenv("POSTREL_CORPUS_DIR");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return POSTREL_CORPUS_DIR;
}

std::vector<fs::path> CorpusMessages() {
    std::vector<fs::path> files;
    std::error_code error;
    const fs::path eml = CorpusFolder() / "eml";
    if (!fs::is_directory(eml, error)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(eml, error)) {
        if (entry.path().extension() == ".eml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The run's window: it notes the failures and when the run has ended.
class EndWatch : public shell::BatchView {
public:
    void SetStatusText(std::u16string) override {}
    void SetProgressVisible(bool) override {}
    void SetProgressRange(int) override {}
    void SetProgressPosition(int) override {}
    void SetRowStatus(std::filesystem::path, bool ok, std::u16string) override {
        std::lock_guard lock(mutex_);
        if (!ok) ++failed_;
    }
    void SetRunningState(bool running) override {
        std::lock_guard lock(mutex_);
        if (running) return;
        ended_ = true;
        changed_.notify_all();
    }
    void ShowMessage(shell::MessageKind, std::u16string, std::u16string) override {}

    // The number of failed messages once the run has ended.
    int WaitForEnd() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ended_; });
        return failed_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
    int failed_ = 0;
};

// Every output is new, so no question is ever asked; one that were would be skipped.
class SkipPrompter : public shell::FileExistsPrompter {
public:
    void Ask(std::shared_ptr<shell::FileExistsRequest> request) override {
        request->Answer(shell::OverwriteChoice::Skip);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const std::vector<fs::path> corpus = CorpusMessages();
    if (corpus.empty()) {
        std::printf("mail corpus not found at %s; nothing measured\n", CorpusFolder().c_str());
        return 0;
    }
    if (std::system("command -v wkhtmltopdf >/dev/null") != 0) {
        std::printf("wkhtmltopdf is not installed; nothing measured\n");
        return 0;
    }

    const fs::path scratch =
        fs::temp_directory_path() / ("postrel-bench-batch-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "in");
    fs::create_directories(scratch / "out");
    shell::BatchJob job;
    for (int i = 0; i < count; ++i) {
        const fs::path& source = corpus[static_cast<size_t>(i) % corpus.size()];
        const fs::path copy =
            scratch / "in" / (std::to_string(i) + "-" + source.filename().string());
        fs::copy_file(source, copy);
        job.files.push_back(copy);
    }
    job.destination.folder = scratch / "out";
    job.mail.format = 0;
    job.mail.outputMode = 0;

    EndWatch view;
    SkipPrompter prompter;
    shell::EngineMailConverter engine;
    shell::BatchRunner runner(view, prompter, engine);
    const auto start = Clock::now();
    if (runner.Start(std::move(job)) != shell::StartOutcome::Started) {
        std::fprintf(stderr, "the run did not start\n");
        return 1;
    }
    const int failed = view.WaitForEnd();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    runner.Shutdown();

    std::printf(
        "converted %d messages to one PDF each in %.1f s: %.0f ms per message (%d "
        "failed)\n",
        count, seconds, seconds * 1000.0 / count, failed);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return 0;
}
