#include "offers/url_allowlist.h"

#include <array>
#include <optional>

#include "app/texts/locale_manager.h"
#include "app/texts/maker_addresses.h"
#include "offers/percent_encoding.h"
#include "platform/settings_store_utf16.h"
#include "platform/url_parts.h"

namespace offers {
namespace {

// The endings of the maker's localised sites besides the one of its built-in addresses.
constexpr std::array<std::string_view, 4> kLocalisedEndings = {".org", ".de", ".fr", ".ru"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool IsSameOrSubdomain(std::string_view host, std::string_view site) {
    if (host == site) return true;
    return host.size() > site.size() && host.ends_with(site) &&
           host[host.size() - site.size() - 1] == '.';
}

// "corvalent.com": the host of the built-in download page without a leading "www.".
std::string MakerSite() {
    const std::optional<platform::UrlParts> page = platform::ParseUrl(
        platform::settings_text::Utf16ToUtf8Lenient(app::texts::kDownloadPageAddress));
    if (!page) return {};
    std::string host = Lower(page->host);
    if (host.starts_with("www.")) host.erase(0, 4);
    return host;
}

}  // namespace

bool IsMakerHost(std::string_view host) {
    static const std::string site = MakerSite();
    if (site.empty()) return false;
    const std::string lower = Lower(host);
    if (IsSameOrSubdomain(lower, site)) return true;
    const size_t dot = site.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string_view name = std::string_view(site).substr(0, dot);
    for (std::string_view ending : kLocalisedEndings) {
        if (IsSameOrSubdomain(lower, std::string(name) + std::string(ending))) return true;
    }
    return false;
}

std::string BuildFeedbackMailto(std::u16string_view supportAddress, std::u16string_view appName) {
    const std::u16string subject = u"\"" + std::u16string(appName) + u" - support request\"";
    return "mailto:" + platform::settings_text::Utf16ToUtf8Lenient(supportAddress) +
           "?Subject=" + PercentEncode(subject);
}

std::string FeedbackMailto() {
    return BuildFeedbackMailto(app::texts::kSupportEmailAddress, app::GetText("APP_NAME"));
}

bool IsAllowedUrl(std::string_view url, std::string_view feedbackMailto) {
    if (url.empty()) return false;
    if (url == feedbackMailto) return true;
    const std::optional<platform::UrlParts> parsed = platform::ParseUrl(url);
    return parsed && parsed->scheme == "https" && IsMakerHost(parsed->host);
}

bool IsAllowedUrl(std::string_view url) { return IsAllowedUrl(url, FeedbackMailto()); }

}  // namespace offers
