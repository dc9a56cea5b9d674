// The message list's summary worker: newest job first, stale jobs and results dropped by
// generation, and a stop that waits out the read in hand.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/message_list_summary_worker.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A reader that holds every read until it is let go, and notes what it read.
class GatedReader {
public:
    // Runs on the worker's thread. The path is noted and announced before the wait, so WaitStarted
    // can return while the read is still held. Waiting releases the mutex, which lets the test
    // call Open and Started meanwhile.
    shell::MessageFacts Read(const fs::path& path) {
        std::unique_lock lock(mutex_);
        started_.push_back(path.string());
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        shell::MessageFacts facts;
        facts.parsed = true;
        facts.subject = path.u16string();
        return facts;
    }
    void Open() {
        std::lock_guard lock(mutex_);
        // The gate never closes again, so reads that start after this pass straight through.
        open_ = true;
        changed_.notify_all();
    }
    // Has no time limit, so the count must be one that the requests already made will reach.
    void WaitStarted(size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_.size() >= count; });
    }
    std::vector<std::string> Started() {
        std::lock_guard lock(mutex_);
        return started_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::vector<std::string> started_;
};

// Collects what reaches the sink.
class Results {
public:
    void Add(shell::SummaryResult result) {
        std::lock_guard lock(mutex_);
        paths_.push_back(result.path.string());
        changed_.notify_all();
    }
    // Waits for at least this many results and returns false after five seconds, so a lost result
    // fails the test instead of hanging it. Extra results show up only when Paths is compared.
    bool WaitFor(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return paths_.size() >= count; });
    }
    std::vector<std::string> Paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> paths_;
};

// The worker is declared last and so destroyed first. Its callbacks use reader and results, which
// must still exist while its thread finishes.
struct WorkerFixture : testing::Test {
    GatedReader reader;
    Results results;
    shell::SummaryWorker worker{[this](shell::SummaryResult r) { results.Add(std::move(r)); },
                                [this](const fs::path& p) { return reader.Read(p); }};
};

TEST_F(WorkerFixture, ReadsTheJobAskedLastFirst) {
    worker.Request("first", 0);
    // The first job has to be in the reader's hands before the others are queued. If it were still
    // waiting, it would be the oldest job and come out last.
    reader.WaitStarted(1);
    worker.Request("a", 1);
    worker.Request("b", 2);
    worker.Request("c", 3);
    reader.Open();
    ASSERT_TRUE(results.WaitFor(4));
    EXPECT_EQ(results.Paths(), (std::vector<std::string>{"first", "c", "b", "a"}));
}

TEST_F(WorkerFixture, ClearDropsQueuedJobsAndTheResultInHand) {
    worker.Request("old", 0);
    reader.WaitStarted(1);
    worker.Request("queued", 1);
    // Taken before Clear, so the number belongs to the jobs being dropped and must no longer be
    // current afterwards.
    const uint32_t before = worker.generation();
    worker.Clear();
    EXPECT_FALSE(worker.IsCurrent(before));
    worker.Request("new", 0);
    reader.Open();
    ASSERT_TRUE(results.WaitFor(1));
    // Stopping first means no further result can arrive while the lists are compared. "old" was
    // read but not delivered, and "queued" never reached the reader.
    worker.Stop();
    EXPECT_EQ(results.Paths(), std::vector<std::string>{"new"});
    EXPECT_EQ(reader.Started(), (std::vector<std::string>{"old", "new"}));
}

TEST_F(WorkerFixture, StopWaitsForTheReadInHandAndDeliversNothingAfterIt) {
    worker.Request("slow", 0);
    reader.WaitStarted(1);
    // The gate must be opened from another thread, since Stop blocks this one until the held read
    // returns. The delay lets Stop begin first, so the result comes too late to be delivered.
    std::thread opener([this] {
        std::this_thread::sleep_for(50ms);
        reader.Open();
    });
    worker.Stop();
    opener.join();
    EXPECT_TRUE(results.Paths().empty());

    // A later request starts a new thread.
    worker.Request("again", 0);
    ASSERT_TRUE(results.WaitFor(1));
    EXPECT_EQ(results.Paths(), std::vector<std::string>{"again"});
}

TEST(SummaryWorker, DestroyedDuringARead) {
    GatedReader reader;
    Results results;
    // Declared outside the block so that it can be joined after the worker's destructor, which
    // waits for the read that this thread releases.
    std::thread opener;
    {
        shell::SummaryWorker worker([&](shell::SummaryResult r) { results.Add(std::move(r)); },
                                    [&](const fs::path& p) { return reader.Read(p); });
        worker.Request("slow", 0);
        reader.WaitStarted(1);
        opener = std::thread([&] {
            std::this_thread::sleep_for(50ms);
            reader.Open();
        });
    }
    opener.join();
    EXPECT_TRUE(results.Paths().empty());
}

}  // namespace
