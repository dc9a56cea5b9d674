#pragma once

// The offers and update thread: while the window runs it checks, at most once a day, which
// version of the program is the latest. The thread never touches the settings record: the time
// of a check and a newer version are handed to the UI thread through a queued call.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/http_client.h"

namespace app {

struct OffersThreadOptions {
    std::string versionUrl;  // the address of the version file
    platform::HttpOptions http;
    int fetchAttempts = 3;
    std::chrono::milliseconds checkInterval{300000};
    std::chrono::seconds checkAge{86400};  // a check is due this long after the last one
    int64_t lastUpdate = 0;                // the settings' "lastUpdate" when the thread starts
    std::function<int64_t()> now;          // seconds since 1970; the system clock when empty
    // Queues a call for the UI thread (required).
    std::function<void(std::function<void()>)> postToUi;
    // On the UI thread, after every check: the check's time, to be stored as "lastUpdate".
    std::function<void(int64_t checkTime)> storeCheckTime;
    // On the UI thread: the fetched version text when it is newer than this program's.
    std::function<void(const std::string& version)> onNewerVersion;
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

// The program's options: the version file's address from the texts ("APP_UPDATE_URL"), the
// settings' "lastUpdate", and a check time stored into the settings record and saved, on the UI
// thread that postToUi reaches.
OffersThreadOptions ProgramOffersThreadOptions(std::function<void(std::function<void()>)> postToUi);

// The version text at the address: fetched as text (platform/http_text.h), trimmed, at most
// kVersionTextLength characters of its first line; empty when every attempt failed.
inline constexpr size_t kVersionTextLength = 9;
std::string FetchVersionText(const std::string& url, const platform::HttpOptions& options,
                             int attempts = 3);
// The latest version of the program, from the version file ("APP_UPDATE_URL"). Blocks: call it
// from a worker thread.
std::string FetchLatestVersion(const platform::HttpOptions& options = {});

// True when `fetched` is a version ("1", "1.10", "2.0.3": numbers joined by dots) newer than
// `current`, compared number by number; anything that is no version is never newer.
bool IsNewerVersion(const std::string& fetched, const std::string& current);

}  // namespace app
