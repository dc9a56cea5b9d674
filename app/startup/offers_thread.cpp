#include "app/startup/offers_thread.h"

#include <condition_variable>
#include <ctime>
#include <mutex>
#include <stop_token>
#include <thread>

#include "app/crash/crash_handlers.h"
#include "app/log/log_file.h"
#include "app/settings/settings_load_save.h"
#include "app/settings/settings_record.h"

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

void RunChecks(const std::shared_ptr<OffersThread::Shared>& shared) {
    InstallThreadCrashHooks();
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
            UpdateCheckResult result = CheckForUpdate(options.versionUrl, GetAppVersionText(), http,
                                                      options.fetchAttempts);
            std::lock_guard lock(shared->mutex);
            if (stop.stop_requested()) break;
            if (result.answered()) {
                lastCheck = checkTime;
                options.postToUi([shared, checkTime, result = std::move(result)] {
                    const OffersThreadOptions& ui = shared->options;
                    if (ui.storeCheckTime) ui.storeCheckTime(checkTime);
                    if (result.offersUpdate() && ui.onNewerVersion) ui.onNewerVersion(result);
                    if (ui.updatesDisabled && ui.updatesDisabled()) {
                        std::lock_guard lock(shared->mutex);
                        shared->stop.request_stop();
                        shared->changed.notify_all();
                    }
                });
            }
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

OffersThreadOptions ProgramOffersThreadOptions(
    std::function<void(std::function<void()>)> postToUi) {
    OffersThreadOptions options;
    options.versionUrl = VersionFileUrl();
    options.lastUpdate = GetSettings().lastUpdate;
    options.postToUi = std::move(postToUi);
    options.storeCheckTime = [](int64_t checkTime) {
        GetSettings().lastUpdate = checkTime;
        SaveSettings();
    };
    options.updatesDisabled = [] { return GetSettings().disableUpdates; };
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
