#pragma once

// The update check of the offers: the program's version check (app/version/version_check.h)
// against the built-in version file, and the limits of the offers' other requests. The calls
// here block on the network: run them on a worker thread, never on the user-interface thread.

#include <string>

#include "app/version/version_check.h"
#include "platform/http_client.h"

namespace offers {

using app::CheckForUpdate;
using app::JudgePublishedVersion;
using app::UpdateCheckResult;
using app::VersionFileUrl;
using app::VersionRequestOptions;

// The limits of a promotion request: those of a version request, with room for a promotion line
// of at most 9,999 characters.
platform::HttpOptions PromotionRequestOptions();

// The version file at the built-in address against the running program's version.
UpdateCheckResult CheckForUpdate(const platform::HttpOptions& options = VersionRequestOptions());

// The address of the download page (UTF-8).
std::string DownloadPageUrl();

}  // namespace offers
