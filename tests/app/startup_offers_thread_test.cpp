/*
 * Runs the version check thread against a local TLS server and a queue that plays the UI thread.
 * Results arrive as calls the thread posts, so stored_ and newer_ change while the test runs the
 * queue. Tests therefore use RunUntil to wait for a result and WaitFor to wait for requests at the
 * server. The clock is fixed, and the interval, the age and the last check time decide when a
 * check is due.
 */
#include "app/startup/offers_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "tests/platform/tls_test_server.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test_support::CannedResponse;
using test_support::HttpAnswer;

// Stands in for the UI thread: posted calls wait here until the test runs them.
class CallQueue {
public:
    void Post(std::function<void()> call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
        changed_.notify_all();
    }
    // Runs the calls that come within the limit until `done` holds.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (!done()) {
            std::unique_lock lock(mutex_);
            if (!changed_.wait_until(lock, end, [this] { return !calls_.empty(); })) return false;
            auto call = std::move(calls_.front());
            calls_.pop_front();
            // The call runs without the lock, so it may post again itself; with the lock held,
            // such a Post would deadlock.
            lock.unlock();
            call();
        }
        return true;
    }
    size_t Pending() {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> calls_;
};

// Polls without running queued calls, so it suits conditions that other threads change, such as
// the server's hit count, and leaves posted calls for Pending to count.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class OffersThreadTest : public test_support::TlsServerTest {
protected:
    app::OffersThreadOptions Options() {
        app::OffersThreadOptions options;
        options.versionUrl = server_->Url("/version");
        options.http.extraCaFile = certificate_;
        options.http.connectTimeout = 2000ms;
        options.http.totalTimeout = 20000ms;
        options.now = [] { return int64_t{1'800'000'000}; };
        options.postToUi = [this](std::function<void()> call) { ui_.Post(std::move(call)); };
        // The thread id is kept to show that this ran from the queue and not on the worker.
        options.storeCheckTime = [this](int64_t time) {
            storedOn_ = std::this_thread::get_id();
            stored_ = time;
        };
        options.onNewerVersion = [this](const app::UpdateCheckResult& result) {
            newer_ = result.published;
            newerIsMajor_ = result.major;
        };
        return options;
    }

    CallQueue ui_;
    int64_t stored_ = 0;
    std::thread::id storedOn_;
    std::string newer_;
    bool newerIsMajor_ = false;
};

TEST_F(OffersThreadTest, ADueCheckFetchesTheVersionAndHandsItsTimeToTheUiThread) {
    server_->Answer("/version", {{HttpAnswer(200, "1.10\n")}});
    auto thread = app::OffersThread::Start(Options());
    ASSERT_TRUE(ui_.RunUntil([this] { return stored_ != 0; }, 10s));
    EXPECT_EQ(stored_, 1'800'000'000);
    EXPECT_EQ(storedOn_, std::this_thread::get_id());
    EXPECT_EQ(newer_, "1.10");  // newer than 1.7, compared as numbers
    EXPECT_FALSE(newerIsMajor_);
    EXPECT_EQ(server_->Hits("/version"), 1);
    EXPECT_TRUE(thread->Stop(2000ms));
}

TEST_F(OffersThreadTest, AnErrorPageIsTriedAgainAndARecentCheckOffersNothing) {
    // The body alone would count as newer than 1.7, so it is the status 404 that keeps it from
    // being offered. Six requests make two cycles of three attempts.
    server_->Answer("/version", {{HttpAnswer(404, "1.9")}});
    auto options = Options();
    options.checkInterval = 20ms;
    auto thread = app::OffersThread::Start(options);
    // No answer keeps no time: every cycle tries again, three attempts each.
    ASSERT_TRUE(WaitFor([this] { return server_->Hits("/version") >= 6; }, 10s));
    EXPECT_TRUE(thread->Stop(2000ms));
    EXPECT_EQ(ui_.Pending(), 0u);
    EXPECT_EQ(stored_, 0);

    server_->Answer("/version", {{HttpAnswer(200, "1.7")}});
    thread = app::OffersThread::Start(options);
    ASSERT_TRUE(ui_.RunUntil([this] { return stored_ != 0; }, 10s));
    EXPECT_EQ(newer_, "");  // the same version as this program's
    EXPECT_TRUE(thread->Stop(2000ms));
    const int hits = server_->Hits("/version");

    // The check was stored; with that time a restarted thread waits a day.
    options.lastUpdate = stored_ - 100;
    stored_ = 0;
    auto again = app::OffersThread::Start(options);
    // By the fixed clock the last check is only 100 old. The sleep spans ten intervals of 20 ms,
    // so a check wrongly taken as due would show up as a further hit.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(again->Stop(2000ms));
    EXPECT_EQ(ui_.Pending(), 0u);
    EXPECT_EQ(server_->Hits("/version"), hits);
}

TEST_F(OffersThreadTest, ChecksSwitchedOffMeanwhileEndTheThreadAfterItsNextAnswer) {
    server_->Answer("/version", {{HttpAnswer(200, "2.0")}});
    auto options = Options();
    options.checkInterval = 300ms;
    options.checkAge = std::chrono::seconds(0);  // every cycle is due
    options.updatesDisabled = [] { return true; };
    auto thread = app::OffersThread::Start(options);
    ASSERT_TRUE(ui_.RunUntil([this] { return stored_ != 0; }, 10s));
    EXPECT_EQ(newer_, "2.0");  // the notice of this check still comes
    EXPECT_TRUE(newerIsMajor_);
    // Two more intervals of 300 ms pass, in which a running thread would ask again. The short
    // limit for Stop is enough because the thread has already ended.
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(server_->Hits("/version"), 1);
    EXPECT_TRUE(thread->Stop(100ms));
}

TEST_F(OffersThreadTest, StopEndsASlowFetchWithinTheBoundAndPostsNothing) {
    // The answer is held back for 30 s and the fetch may take 20 s, so a return within the 2 s
    // bound shows that Stop breaks the request off instead of waiting for it.
    server_->Answer("/version", {{HttpAnswer(200, "9.0"), 30000ms}});
    auto thread = app::OffersThread::Start(Options());
    std::this_thread::sleep_for(300ms);  // the fetch is under way
    const auto start = Clock::now();
    EXPECT_TRUE(thread->Stop(2000ms));
    EXPECT_LT(Clock::now() - start, 2500ms);
    EXPECT_EQ(ui_.Pending(), 0u);
}

TEST_F(OffersThreadTest, TheVersionTextIsTheTrimmedFirstLineOfAtMostNineCharacters) {
    // Trimming comes before both cuts. Without its leading spaces the first text is cut after nine
    // characters to "1.10.2345"; in the second, the leading line break has to go first or the
    // first line would be empty.
    server_->Answer("/long", {{HttpAnswer(200, "  1.10.2345678901\nsecond line\n")}});
    server_->Answer("/short", {{HttpAnswer(200, "\r\n1.8\r\n")}});
    EXPECT_EQ(app::FetchVersionText(server_->Url("/long"), Options().http), "1.10.2345");
    EXPECT_EQ(app::FetchVersionText(server_->Url("/short"), Options().http), "1.8");
    EXPECT_EQ(app::FetchVersionText(server_->Url("/missing"), Options().http, 1), "");
}

TEST(VersionCompare, NumbersComponentByComponentAndNoVersionIsNeverNewer) {
    struct Case {
        const char* fetched;
        bool newer;
    };
    // A missing component counts as zero, so 1.7.0 equals 1.7 while 1.7.1 is newer. An empty
    // component or other text makes the whole string no version, even where it begins with 1.8.
    for (const Case& c :
         {Case{"1.10", true}, Case{"1.8", true}, Case{"2", true}, Case{"1.7", false},
          Case{"1.7.0", false}, Case{"1.6.9", false}, Case{"1.7.1", true}, Case{"", false},
          Case{"<html>", false}, Case{"1..8", false}, Case{"1.8 beta", false}}) {
        EXPECT_EQ(app::JudgePublishedVersion(c.fetched, "1.7").offersUpdate(), c.newer)
            << c.fetched;
    }
}

}  // namespace
