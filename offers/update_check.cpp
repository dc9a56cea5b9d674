#include "offers/update_check.h"

#include <utility>

#include "app/log/log_file.h"
#include "app/texts/maker_addresses.h"
#include "platform/http_text.h"
#include "platform/settings_store_utf16.h"

namespace offers {
namespace {

using namespace std::chrono_literals;

constexpr size_t kVersionCharacters = 9;

// The first count characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size() && seen < count; ++seen) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

platform::HttpOptions OffersOptions(size_t maxBytes) {
    platform::HttpOptions options;
    options.connectTimeout = 10s;
    options.totalTimeout = 20s;
    options.maxResponseBytes = maxBytes;
    options.maxRedirects = 3;
    options.userAgent = "Postrel/" + std::string(GetAppVersionText());
    return options;
}

}  // namespace

platform::HttpOptions VersionRequestOptions() { return OffersOptions(4 * 1024); }
platform::HttpOptions PromotionRequestOptions() { return OffersOptions(16 * 1024); }

UpdateCheckResult JudgePublishedVersion(std::string published, std::string_view running) {
    UpdateCheckResult result;
    result.published = std::move(published);
    if (result.published.empty()) return result;
    const std::optional<Version> offered = ParseVersion(result.published);
    const std::optional<Version> current = ParseVersion(running);
    if (!offered || !current) {
        result.outcome = UpdateCheckResult::Outcome::NoVersion;
        return result;
    }
    if (*offered > *current) {
        result.outcome = UpdateCheckResult::Outcome::NewVersion;
        result.major = offered->major() > current->major();
    } else {
        result.outcome = UpdateCheckResult::Outcome::UpToDate;
    }
    return result;
}

UpdateCheckResult CheckForUpdate(const std::string& url, std::string_view running,
                                 const platform::HttpOptions& options) {
    std::string error;
    const std::string text = platform::HttpGetText(url, options, 3, &error);
    // The file begins with the version; later lines (notes, say) are no part of it.
    const std::string firstLine = text.substr(0, text.find('\n'));
    UpdateCheckResult result =
        JudgePublishedVersion(FirstCharacters(firstLine, kVersionCharacters), running);
    if (!result.answered()) result.error = error.empty() ? "Empty answer" : error;
    return result;
}

UpdateCheckResult CheckForUpdate(const platform::HttpOptions& options) {
    return CheckForUpdate(VersionFileUrl(), GetAppVersionText(), options);
}

std::string VersionFileUrl() {
    return platform::settings_text::Utf16ToUtf8Lenient(texts::kVersionFileAddress);
}

std::string DownloadPageUrl() {
    return platform::settings_text::Utf16ToUtf8Lenient(texts::kDownloadPageAddress);
}

}  // namespace offers
