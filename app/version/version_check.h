#pragma once

// Reading the maker's version file and judging it against the running version: the one fetch
// that the background watch and the check-for-updates command share. The fetches block on the
// network: run them on a worker thread, never on the user-interface thread.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/http_client.h"

namespace app {

// The limits of a version request: short time-outs and a small answer (a version file is a few
// bytes).
platform::HttpOptions VersionRequestOptions();

// The address of the built-in version file (UTF-8).
std::string VersionFileUrl();

struct UpdateCheckResult {
    enum class Outcome {
        NoAnswer,    // no 2xx answer with text (network error, error page, time-out, empty)
        NoVersion,   // an answer that is not a version (an HTML page, "1e9", "inf")
        UpToDate,    // the published version is not newer than the running one
        NewVersion,  // the published version is newer
    };
    Outcome outcome = Outcome::NoAnswer;
    std::string published;  // the first 9 characters of the answer's first line; may be ""
    std::string error;      // why there was no answer
    bool major = false;     // a new version whose first number is higher than the running one's

    // True when the maker's server answered with text (the time of the check is then kept).
    bool answered() const { return outcome != Outcome::NoAnswer; }
    bool offersUpdate() const { return outcome == Outcome::NewVersion; }
};

// The judgement of a fetched text (already trimmed and cut) against the running version.
UpdateCheckResult JudgePublishedVersion(std::string published, std::string_view running);

// How many characters of the version file count.
inline constexpr size_t kVersionTextLength = 9;

// The version text at the address: the answer as text (platform/http_text.h, trimmed), of its
// first line at most kVersionTextLength characters; empty when every attempt failed (lastError
// then says why).
std::string FetchVersionText(const std::string& url, const platform::HttpOptions& options,
                             int attempts = 3, std::string* lastError = nullptr);

// Fetches the version file at url and judges its version text against the running version.
UpdateCheckResult CheckForUpdate(const std::string& url, std::string_view running,
                                 const platform::HttpOptions& options = VersionRequestOptions(),
                                 int attempts = 3);

}  // namespace app
