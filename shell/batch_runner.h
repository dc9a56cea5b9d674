#pragma once

// The batch run: converts the listed messages through the engine on a worker thread, one output
// per message or all into one, and shows on the window the status of each row, the progress, the
// questions about existing outputs and the failures.
//
// Start, Stop and Shutdown are called on the window's thread. The worker works on the job copied
// at Start and reaches the window only through the BatchView and FileExistsPrompter calls, which
// never wait for the window; it waits only for the answer to a file-exists question.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "shell/batch_job.h"
#include "shell/batch_ports.h"

namespace shell {

enum class StartOutcome {
    Started,
    NoDestination,  // "ERR_NODEST" shown
    NoFiles,        // "ERR_NOFILES" shown
    WorkerEnding,   // the worker of a stopped run has not ended yet; nothing changed
};

class BatchRunner {
public:
    BatchRunner(BatchView& view, FileExistsPrompter& prompter, MailConverter& converter);
    // Shuts the run down.
    ~BatchRunner();
    BatchRunner(const BatchRunner&) = delete;
    BatchRunner& operator=(const BatchRunner&) = delete;

    // Checks the destination and the list, runs beforeRun (the window saves its settings there),
    // shows the progress bar and starts the worker on the job.
    StartOutcome Start(BatchJob job, const std::function<void()>& beforeRun = {});
    // The window is idle at once; the worker finishes the file in hand and ends.
    void Stop();
    // Answers an open question with Skip, stops the run and waits for the worker.
    void Shutdown();

    // A run is going (the Start button shows Stop).
    bool running() const { return running_; }
    // A worker exists, also while it ends after a Stop.
    bool workerActive() const { return workerActive_; }

private:
    struct RunState;

    void RunBatch(const BatchJob& job);
    void RunCombined(const BatchJob& job);
    // False when it ended on Stop.
    bool RunPerFile(const BatchJob& job);
    // True when the file failed.
    bool ConvertListedFile(const BatchJob& job, const std::filesystem::path& input,
                           RunState& state);
    bool ProcessOneFile(const BatchJob& job, const std::filesystem::path& input,
                        const std::filesystem::path& output);
    OverwriteChoice AskFileExists(const std::filesystem::path& output);
    void SetRowStatus(const std::filesystem::path& path, bool ok);
    void EndRun();

    BatchView& view_;
    FileExistsPrompter& prompter_;
    MailConverter& converter_;

    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> workerActive_{false};
    std::thread worker_;

    std::mutex promptMutex_;  // guards pendingQuestion_ and shuttingDown_
    std::shared_ptr<FileExistsRequest> pendingQuestion_;
    bool shuttingDown_ = false;  // under promptMutex_
};

}  // namespace shell
