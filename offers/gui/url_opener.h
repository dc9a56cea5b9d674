#pragma once

// Opening addresses in the user's browser or mail program. Every address goes through the
// allowlist first; a refused one is logged and not opened.

#include <functional>
#include <string>
#include <string_view>

namespace offers {

// What actually opens an address; by default the desktop's handler. Tests put a recorder here.
using UrlOpener = std::function<bool(const std::string& url)>;

// An empty function restores the desktop's handler.
void SetUrlOpener(UrlOpener opener);

// Opens the address when the allowlist takes it; true when it was handed over.
bool OpenAllowedUrl(std::string_view url);
bool OpenAllowedUrl(std::u16string_view url);

}  // namespace offers
