#pragma once

// Reading an address into its parts, with libcurl's parser (the one the HTTP client uses), for
// code that decides on an address without fetching it.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // as written, never empty
    std::string path;    // as written (escapes kept), dot segments removed; "/" at least
};

// The parts of an address "scheme://host..." of a scheme libcurl knows; nullopt for anything
// else, and for an address with a character it may not carry unencoded: only letters, digits,
// "-._~:/?#[]@!$&'()*+,;=", "%" followed by two hex digits and, after the host, UTF-8 are taken
// (no spaces, backslashes or control characters; the host in plain ASCII, without escapes).
std::optional<UrlParts> ParseUrl(std::string_view url);

}  // namespace platform
