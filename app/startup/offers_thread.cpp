#include "app/startup/offers_thread.h"

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "app/crash/crash_handlers.h"
#include "app/log/log_file.h"
#include "app/settings/settings_load_save.h"
#include "app/settings/settings_record.h"
#include "app/texts/locale_manager.h"
#include "app/texts/text_codec.h"
#include "platform/http_text.h"

namespace app {

struct OffersThread::Shared {
    OffersThreadOptions options;
    std::mutex mutex;
    std::condition_variable changed;
    std::stop_source stop;
    bool finished = false;
    std::thread thread;
};

namespace {

std::optional<std::vector<unsigned long>> ParseVersion(const std::string& text) {
    std::vector<unsigned long> numbers;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('.', start);
        if (end == std::string::npos) end = text.size();
        if (end == start || end - start > 9) return std::nullopt;
        unsigned long value = 0;
        for (size_t i = start; i < end; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned long>(text[i] - '0');
        }
        numbers.push_back(value);
        if (end == text.size()) return numbers;
        start = end + 1;
    }
}

void RunChecks(const std::shared_ptr<OffersThread::Shared>& shared) {
    ThreadPrologue();
    const OffersThreadOptions& options = shared->options;
    const std::stop_token stop = shared->stop.get_token();
    platform::HttpOptions http = options.http;
    http.stop = stop;
    int64_t lastCheck = options.lastUpdate;
    const auto now = [&options] {
        return options.now ? options.now() : static_cast<int64_t>(std::time(nullptr));
    };
    while (!stop.stop_requested()) {
        const int64_t checkTime = now();
        if (checkTime - lastCheck >= options.checkAge.count()) {
            std::string version =
                platform::HttpGetText(options.versionUrl, http, options.fetchAttempts);
            version = version.substr(0, version.find('\n'));
            lastCheck = checkTime;
            const bool newer = IsNewerVersion(version, GetAppVersionText());
            std::lock_guard lock(shared->mutex);
            if (stop.stop_requested()) break;
            options.postToUi([shared, checkTime, newer, version] {
                if (shared->options.storeCheckTime) shared->options.storeCheckTime(checkTime);
                if (newer && shared->options.onNewerVersion) {
                    shared->options.onNewerVersion(version);
                }
            });
        }
        std::unique_lock lock(shared->mutex);
        shared->changed.wait_for(lock, options.checkInterval,
                                 [&stop] { return stop.stop_requested(); });
    }
    std::lock_guard lock(shared->mutex);
    shared->finished = true;
    shared->changed.notify_all();
}

}  // namespace

std::string FetchVersionText(const std::string& url, const platform::HttpOptions& options,
                             int attempts) {
    const std::string text = platform::HttpGetText(url, options, attempts);
    return text.substr(0, std::min(text.find('\n'), kVersionTextLength));
}

std::string FetchLatestVersion(const platform::HttpOptions& options) {
    return FetchVersionText(texts::Utf16ToUtf8(GetText("APP_UPDATE_URL")), options);
}

bool IsNewerVersion(const std::string& fetched, const std::string& current) {
    const auto theirs = ParseVersion(fetched);
    const auto ours = ParseVersion(current);
    if (!theirs || !ours) return false;
    const size_t count = std::max(theirs->size(), ours->size());
    for (size_t i = 0; i < count; ++i) {
        const unsigned long a = i < theirs->size() ? (*theirs)[i] : 0;
        const unsigned long b = i < ours->size() ? (*ours)[i] : 0;
        if (a != b) return a > b;
    }
    return false;
}

OffersThreadOptions ProgramOffersThreadOptions(
    std::function<void(std::function<void()>)> postToUi) {
    OffersThreadOptions options;
    options.versionUrl = texts::Utf16ToUtf8(GetText("APP_UPDATE_URL"));
    options.lastUpdate = GetSettings().lastUpdate;
    options.postToUi = std::move(postToUi);
    options.storeCheckTime = [](int64_t checkTime) {
        GetSettings().lastUpdate = checkTime;
        SaveSettings();
    };
    return options;
}

OffersThread::OffersThread(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

std::unique_ptr<OffersThread> OffersThread::Start(OffersThreadOptions options) {
    auto shared = std::make_shared<Shared>();
    shared->options = std::move(options);
    shared->thread = std::thread(RunChecks, shared);
    return std::unique_ptr<OffersThread>(new OffersThread(shared));
}

OffersThread::~OffersThread() { Stop(); }

bool OffersThread::Stop(std::chrono::milliseconds bound) {
    if (!shared_->thread.joinable()) return true;
    bool ended;
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stop.request_stop();
        shared_->changed.notify_all();
        ended = shared_->changed.wait_for(lock, bound, [this] { return shared_->finished; });
    }
    if (ended) {
        shared_->thread.join();
    } else {
        shared_->thread.detach();  // it holds its own share of the state
    }
    return ended;
}

}  // namespace app
