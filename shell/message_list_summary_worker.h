#pragma once

// The message list's background reader: one thread that reads the facts of one message file at a
// time, the job asked last first. Clear makes every queued job and every result still on its
// way stale through a generation number; Stop ends the thread and waits for it, so nothing the
// worker touches is destroyed while it runs. Window-free: the list hands over a sink that carries
// each result to its own thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "shell/message_list_rows.h"

namespace shell {

struct SummaryResult {
    std::filesystem::path path;
    int item = -1;  // the row index when the job was made
    std::uint32_t generation = 0;
    MessageFacts facts;
};

class SummaryWorker {
public:
    using Reader = std::function<MessageFacts(const std::filesystem::path&)>;
    // Called on the worker thread under the worker's lock: it hands the result on (for instance
    // as a queued call) and must neither wait for the list's thread nor call the worker.
    using Sink = std::function<void(SummaryResult)>;

    explicit SummaryWorker(Sink sink, Reader reader = ReadMessageFacts);
    // Stops the thread and waits for it.
    ~SummaryWorker();
    SummaryWorker(const SummaryWorker&) = delete;
    SummaryWorker& operator=(const SummaryWorker&) = delete;

    // Puts a job in front of the queue and starts the thread when none runs.
    void Request(std::filesystem::path path, int item);
    // Empties the queue and makes outstanding jobs and results stale.
    void Clear();
    // Ends the thread after the read in hand and waits for it; a later Request starts a new one.
    // No result reaches the sink once Stop has returned.
    void Stop();

    std::uint32_t generation() const;
    bool IsCurrent(std::uint32_t generation) const { return generation == this->generation(); }

private:
    struct Job {
        std::filesystem::path path;
        int item = -1;
        std::uint32_t generation = 0;
    };
    void Run();

    const Sink sink_;
    const Reader reader_;
    mutable std::mutex mutex_;  // guards everything below
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::uint32_t generation_ = 1;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace shell
