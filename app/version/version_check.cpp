/*
 * Fetches a short version text and compares it with the running version. CheckForUpdate passes the
 * first line from FetchVersionText to JudgePublishedVersion, which does no network work, and adds
 * an error text when the result counts as unanswered.
 */
#include "app/version/version_check.h"

#include <chrono>
#include <optional>
#include <utility>

#include "app/log/log_file.h"
#include "app/texts/maker_addresses.h"
#include "app/version/version_number.h"
#include "platform/http_text.h"
#include "platform/settings_store_utf16.h"

namespace app {
namespace {

using namespace std::chrono_literals;

// The first count characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size() && seen < count; ++seen) {
        // Steps over the first byte of a character; the loop below takes its continuation bytes
        // (10xxxxxx), so a two-byte character counts once and is never split.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

}  // namespace

platform::HttpOptions VersionRequestOptions() {
    platform::HttpOptions options;
    options.connectTimeout = 10s;
    options.totalTimeout = 20s;
    options.maxResponseBytes = 4 * 1024;
    options.maxRedirects = 3;
    options.userAgent = "Postrel/" + std::string(GetAppVersionText());
    return options;
}

std::string VersionFileUrl() {
    return platform::settings_text::Utf16ToUtf8Lenient(texts::kVersionFileAddress);
}

UpdateCheckResult JudgePublishedVersion(std::string published, std::string_view running) {
    UpdateCheckResult result;
    result.published = std::move(published);
    // Empty text returns before parsing, with the outcome left at its initial value.
    if (result.published.empty()) return result;
    const std::optional<Version> offered = ParseVersion(result.published);
    const std::optional<Version> current = ParseVersion(running);
    // Either side failing to parse ends here, so both optionals hold a value below.
    if (!offered || !current) {
        result.outcome = UpdateCheckResult::Outcome::NoVersion;
        return result;
    }
    if (*offered > *current) {
        result.outcome = UpdateCheckResult::Outcome::NewVersion;
        // From 1.7, an offered 2.0 is major and 1.8 is not. An older published version counts as
        // up to date.
        result.major = offered->major() > current->major();
    } else {
        result.outcome = UpdateCheckResult::Outcome::UpToDate;
    }
    return result;
}

std::string FetchVersionText(const std::string& url, const platform::HttpOptions& options,
                             int attempts, std::string* lastError) {
    const std::string text = platform::HttpGetText(url, options, attempts, lastError);
    // The file begins with the version; later lines (notes, say) are no part of it.
    return FirstCharacters(text.substr(0, text.find('\n')), kVersionTextLength);
}

UpdateCheckResult CheckForUpdate(const std::string& url, std::string_view running,
                                 const platform::HttpOptions& options, int attempts) {
    std::string error;
    UpdateCheckResult result =
        JudgePublishedVersion(FetchVersionText(url, options, attempts, &error), running);
    // The fetch has already filled error by now; the fixed text serves when it reported none.
    if (!result.answered()) result.error = error.empty() ? "Empty answer" : error;
    return result;
}

}  // namespace app
