/*
 * Stands in for the window, the overwrite question and the mail converter that a BatchRunner works
 * with, and adds the waits a test needs to follow its worker. Calls are recorded in order and
 * handed out as copies, so a test can compare a snapshot while the run goes on. Answers and
 * failures are scripted before the start; after WaitForWorker the records are complete. Gate holds
 * a conversion at a known point for a test that must act in the middle of a run.
 */
#pragma once

// Fakes of the batch run's surroundings. Every fake may be called from the run's worker thread
// while the test reads it, so each keeps its records under a lock.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shell/batch_ports.h"
#include "shell/batch_runner.h"

namespace shell_test {

struct ShownMessage {
    shell::MessageKind kind;
    std::u16string caption;
    std::u16string text;
};

// One SetRowStatus call. A second result for the same path is appended, not merged, so a file
// listed twice gives two entries.
struct RowStatus {
    std::filesystem::path path;
    bool ok;
    std::u16string text;
};

// Texts, rows, messages and running states are kept as full histories, while the progress values
// keep just the latest call.
class FakeView : public shell::BatchView {
public:
    void SetStatusText(std::u16string text) override {
        std::lock_guard lock(mutex_);
        statusTexts_.push_back(std::move(text));
    }
    void SetProgressVisible(bool visible) override {
        std::lock_guard lock(mutex_);
        progressVisible_ = visible;
    }
    void SetProgressRange(int maximum) override {
        std::lock_guard lock(mutex_);
        progressMaximum_ = maximum;
    }
    void SetProgressPosition(int position) override {
        std::lock_guard lock(mutex_);
        progressPosition_ = position;
    }
    void SetRowStatus(std::filesystem::path path, bool ok, std::u16string text) override {
        std::lock_guard lock(mutex_);
        rows_.push_back({std::move(path), ok, std::move(text)});
    }
    void SetRunningState(bool running) override {
        std::lock_guard lock(mutex_);
        runningStates_.push_back(running);
    }
    void ShowMessage(shell::MessageKind kind, std::u16string caption,
                     std::u16string text) override {
        std::lock_guard lock(mutex_);
        messages_.push_back({kind, std::move(caption), std::move(text)});
    }

    std::vector<std::u16string> statusTexts() const { return Locked(statusTexts_); }
    std::vector<RowStatus> rows() const { return Locked(rows_); }
    std::vector<ShownMessage> messages() const { return Locked(messages_); }
    std::vector<bool> runningStates() const { return Locked(runningStates_); }
    bool progressVisible() const { return Locked(progressVisible_); }
    int progressMaximum() const { return Locked(progressMaximum_); }
    int progressPosition() const { return Locked(progressPosition_); }

private:
    // The reference is bound without the lock, but the value is read under it: the returned copy
    // is made before the guard is released, so callers never touch guarded data.
    template <typename T>
    T Locked(const T& value) const {
        std::lock_guard lock(mutex_);
        return value;
    }

    mutable std::mutex mutex_;
    std::vector<std::u16string> statusTexts_;
    std::vector<RowStatus> rows_;
    std::vector<ShownMessage> messages_;
    std::vector<bool> runningStates_;
    bool progressVisible_ = false;
    // -1 tells "never set" apart from a range or position set to 0.
    int progressMaximum_ = -1;
    int progressPosition_ = -1;
};

// Answers each question from a script, on a thread of its own as the window would; without a
// scripted answer the question stays open.
class FakePrompter : public shell::FileExistsPrompter {
public:
    // Answers are used front to back, one per question.
    explicit FakePrompter(std::vector<shell::OverwriteChoice> answers = {})
        : answers_(answers.begin(), answers.end()) {}
    // Destroying a joinable std::thread terminates the program, so each answering thread is
    // joined. No lock is taken here, so the run must have ended and Ask can no longer be called.
    ~FakePrompter() override {
        for (auto& thread : threads_) thread.join();
    }

    void Ask(std::shared_ptr<shell::FileExistsRequest> request) override {
        std::lock_guard lock(mutex_);
        // Recorded before the answer is looked up, so a test can poll asked() to learn that a
        // question is open.
        asked_.push_back(request->output());
        if (answers_.empty()) {
            // Holding the pointer keeps the unanswered request alive as long as this fake.
            open_.push_back(std::move(request));
            return;
        }
        const shell::OverwriteChoice answer = answers_.front();
        answers_.pop_front();
        threads_.emplace_back([request = std::move(request), answer] { request->Answer(answer); });
    }

    std::vector<std::filesystem::path> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    mutable std::mutex mutex_;
    std::deque<shell::OverwriteChoice> answers_;
    std::vector<std::filesystem::path> asked_;
    std::vector<std::shared_ptr<shell::FileExistsRequest>> open_;
    std::vector<std::thread> threads_;
};

struct ConversionCall {
    std::vector<std::filesystem::path> inputs;
    std::filesystem::path output;
    ConversionOptions options;
};

// Writes "converted <inputs>" into the output; inputs in `failing` fail with failText. A
// combined call may succeed with a loss text (combinedLossText).
class FakeConverter : public shell::MailConverter {
public:
    bool ConvertFile(const std::filesystem::path& input, const std::filesystem::path& output,
                     const ConversionOptions& options) override {
        // Runs before the lock is taken: a hook blocked on a Gate would otherwise also block
        // calls() in the test thread. The call is therefore not recorded until the hook returns.
        if (beforeConvert) beforeConvert(input);
        std::lock_guard lock(mutex_);
        calls_.push_back({{input}, output, options});
        if (failing.count(input) != 0) {
            lastError_ = failText;
            return false;
        }
        // The temporary stream closes at the end of this statement, so the output is complete
        // before success is returned.
        std::ofstream(output) << "converted " << input.string();
        lastError_.clear();
        return true;
    }

    bool ConvertCombined(const std::vector<std::filesystem::path>& inputs,
                         const std::filesystem::path& output,
                         const ConversionOptions& options) override {
        std::lock_guard lock(mutex_);
        calls_.push_back({inputs, output, options});
        if (failCombined) {
            lastError_ = failText;
            return false;
        }
        std::ofstream out(output);
        out << "converted";
        for (const auto& input : inputs) out << " " << input.string();
        // Success with a text left here is how a partial loss is reported; an empty text means
        // that nothing was lost.
        lastError_ = combinedLossText;
        return true;
    }

    std::string LastErrorText() override {
        std::lock_guard lock(mutex_);
        return lastError_;
    }

    std::vector<ConversionCall> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

    // Set before the run starts.
    std::set<std::filesystem::path> failing;
    std::string failText = "Cannot render the message.";
    bool failCombined = false;
    std::string combinedLossText;
    // Called by ConvertFile but not by ConvertCombined.
    std::function<void(const std::filesystem::path&)> beforeConvert;

private:
    mutable std::mutex mutex_;
    std::vector<ConversionCall> calls_;
    std::string lastError_;
};

// Waits until the run's worker has ended; false after 30 s.
inline bool WaitForWorker(const shell::BatchRunner& runner) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls workerActive and not running, because running turns false as soon as Stop is called,
    // while the worker may still be converting.
    while (runner.workerActive()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A latch the test opens to let a blocked conversion go on.
class Gate {
public:
    // The blocked side calls MarkReached and then WaitOpen; the test calls WaitReached, acts, then
    // calls Open. Both flags share one condition variable, so notify_all is needed: notify_one
    // could wake a waiter for the other flag.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void WaitOpen() {
        std::unique_lock lock(mutex_);
        // The predicate is checked before sleeping, so an Open that came earlier is not lost.
        changed_.wait(lock, [this] { return open_; });
    }
    void MarkReached() {
        std::lock_guard lock(mutex_);
        reached_ = true;
        changed_.notify_all();
    }
    void WaitReached() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return reached_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // Neither flag is ever reset, so a gate holds back one pass and stays open afterwards.
    bool open_ = false;
    bool reached_ = false;
};

}  // namespace shell_test
