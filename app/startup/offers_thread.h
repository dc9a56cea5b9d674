#pragma once

// The offers and update thread: while the window runs it checks, at most once a day, which
// version of the program is the latest (app/version/version_check.h). The thread never touches
// the settings record: the time of a check that was answered and a newer version are handed to
// the UI thread through a queued call.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/version/version_check.h"
#include "platform/http_client.h"

namespace app {

struct OffersThreadOptions {
    std::string versionUrl;  // the address of the version file
    platform::HttpOptions http = VersionRequestOptions();
    int fetchAttempts = 3;
    std::chrono::milliseconds checkInterval{300000};
    std::chrono::seconds checkAge{86400};  // a check is due this long after the last one
    int64_t lastUpdate = 0;                // the settings' "lastUpdate" when the thread starts
    std::function<int64_t()> now;          // seconds since 1970; the system clock when empty
    // Queues a call for the UI thread (required).
    std::function<void(std::function<void()>)> postToUi;
    // On the UI thread, after every check the server answered: the check's time, to be stored
    // as "lastUpdate". A check without an answer stores nothing and is tried again a cycle later.
    std::function<void(int64_t checkTime)> storeCheckTime;
    // On the UI thread, after storeCheckTime: the check's result when its version is newer than
    // this program's.
    std::function<void(const UpdateCheckResult& result)> onNewerVersion;
    // On the UI thread, after an answered check: true when update checks were switched off
    // meanwhile; the thread then ends.
    std::function<bool()> updatesDisabled;
};

class OffersThread {
public:
    static std::unique_ptr<OffersThread> Start(OffersThreadOptions options);
    // Stops it as Stop does.
    ~OffersThread();
    OffersThread(const OffersThread&) = delete;
    OffersThread& operator=(const OffersThread&) = delete;

    // Asks the thread to end (a fetch under way is cut short) and waits at most `bound`. True
    // when it ended in time; otherwise it is left to end on its own and posts nothing more.
    bool Stop(std::chrono::milliseconds bound = std::chrono::milliseconds(2000));

    struct Shared;

private:
    explicit OffersThread(std::shared_ptr<Shared> shared);
    std::shared_ptr<Shared> shared_;
};

// The program's options: the built-in version file (VersionFileUrl), the
// settings' "lastUpdate", a check time stored into the settings record and saved, and the
// settings' "disableUpdates", on the UI thread that postToUi reaches.
OffersThreadOptions ProgramOffersThreadOptions(std::function<void(std::function<void()>)> postToUi);

}  // namespace app
