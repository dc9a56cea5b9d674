#include "offers/update_check.h"

#include "app/log/log_file.h"
#include "app/texts/maker_addresses.h"
#include "platform/settings_store_utf16.h"

namespace offers {

platform::HttpOptions PromotionRequestOptions() {
    platform::HttpOptions options = VersionRequestOptions();
    options.maxResponseBytes = 16 * 1024;
    return options;
}

UpdateCheckResult CheckForUpdate(const platform::HttpOptions& options) {
    return CheckForUpdate(VersionFileUrl(), app::GetAppVersionText(), options);
}

std::string DownloadPageUrl() {
    return platform::settings_text::Utf16ToUtf8Lenient(app::texts::kDownloadPageAddress);
}

}  // namespace offers
