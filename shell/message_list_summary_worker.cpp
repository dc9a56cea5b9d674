#include "shell/message_list_summary_worker.h"

#include <utility>

#include "app/crash/crash_handlers.h"

namespace shell {

SummaryWorker::SummaryWorker(Sink sink, Reader reader)
    : sink_(std::move(sink)), reader_(std::move(reader)) {}

SummaryWorker::~SummaryWorker() { Stop(); }

void SummaryWorker::Request(std::filesystem::path path, int item) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) {
        stop_ = false;
        thread_ = std::thread([this] { Run(); });
    }
    jobs_.push_front(Job{std::move(path), item, generation_});
    wake_.notify_one();
}

void SummaryWorker::Clear() {
    std::lock_guard lock(mutex_);
    ++generation_;
    jobs_.clear();
}

void SummaryWorker::Stop() {
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
        thread = std::move(thread_);
    }
    wake_.notify_all();
    // The read in hand is bounded by the engine's own limits, so the wait has no time-out.
    if (thread.joinable()) thread.join();
}

std::uint32_t SummaryWorker::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

void SummaryWorker::Run() {
    app::InstallThreadCrashHooks();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            if (job.generation != generation_) continue;
        }
        SummaryResult result{job.path, job.item, job.generation, reader_(job.path)};
        // Delivered under the lock, so that once Stop holds it no result goes out any more.
        std::lock_guard lock(mutex_);
        if (stop_) return;
        if (result.generation == generation_) sink_(std::move(result));
    }
}

}  // namespace shell
