#pragma once

// Reading the maker's version file and judging it against the running version. The calls here
// block on the network: run them on a worker thread, never on the user-interface thread.

#include <string>
#include <string_view>

#include "offers/version_number.h"
#include "platform/http_client.h"

namespace offers {

// The limits of the offers' requests: short time-outs and small answers (a version file is a
// few bytes, a promotion line at most 9,999 characters).
platform::HttpOptions VersionRequestOptions();
platform::HttpOptions PromotionRequestOptions();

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

// Fetches the version file at url (up to three attempts) and judges the first 9 characters of
// its first line against the running version. Blocks.
UpdateCheckResult CheckForUpdate(const std::string& url, std::string_view running,
                                 const platform::HttpOptions& options = VersionRequestOptions());

// The same at the built-in version file address against the running program's version.
UpdateCheckResult CheckForUpdate(const platform::HttpOptions& options = VersionRequestOptions());

// The address of the built-in version file and of the download page (UTF-8).
std::string VersionFileUrl();
std::string DownloadPageUrl();

}  // namespace offers
