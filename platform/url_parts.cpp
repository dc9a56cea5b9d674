/*
 * Screens an address with two text checks, then lets libcurl split it and hands back copies of its
 * scheme, host and path. The checks come first because they are stricter than the parser, so an
 * address that fails them never reaches it. The parser handle lives for one call, and nothing is
 * kept between calls.
 */
#include "platform/url_parts.h"

#include <curl/curl.h>

#include <memory>

namespace platform {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsAddressCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos;
}

// Every character one an address may carry as it is (beyond the host, UTF-8 too), and every
// "%" the start of an escape.
bool HasOnlyAddressCharacters(std::string_view url) {
    for (size_t i = 0; i < url.size(); ++i) {
        if (static_cast<unsigned char>(url[i]) >= 0x80) continue;
        if (url[i] == '%') {
            // The second digit must still lie inside the text: "%4" at the end is refused, while
            // "%41" passes and i moves on to its last digit.
            if (i + 2 >= url.size() || !IsHexDigit(url[i + 1]) || !IsHexDigit(url[i + 2])) {
                return false;
            }
            i += 2;
        } else if (!IsAddressCharacter(url[i])) {
            return false;
        }
    }
    return true;
}

// "scheme://" and a host written in plain ASCII: libcurl alone would also take one slash or three,
// and decode escapes inside the host.
bool HasPlainAuthority(std::string_view url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return false;
    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty()) return false;
    // Without an "@", rfind gives npos and npos + 1 wraps to 0, so the whole authority is taken.
    const std::string_view host = authority.substr(authority.rfind('@') + 1);
    for (char c : host) {
        if (c == '%' || static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return !host.empty();
}

std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return std::nullopt;
    // Copied before curl_free, because the string libcurl hands out belongs to the caller.
    std::string value(text);
    curl_free(text);
    return value;
}

}  // namespace

std::optional<UrlParts> ParseUrl(std::string_view url) {
    if (!HasOnlyAddressCharacters(url) || !HasPlainAuthority(url)) return std::nullopt;
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // The std::string adds the terminating zero that a string_view does not promise, and it lives
    // until the call returns.
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    std::optional<std::string> scheme = Part(parsed.get(), CURLUPART_SCHEME);
    std::optional<std::string> host = Part(parsed.get(), CURLUPART_HOST);
    std::optional<std::string> path = Part(parsed.get(), CURLUPART_PATH);
    if (!scheme || !host || !path) return std::nullopt;
    for (char& c : *scheme) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return UrlParts{std::move(*scheme), std::move(*host), std::move(*path)};
}

}  // namespace platform
