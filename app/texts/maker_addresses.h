#pragma once

#include <string_view>

namespace app::texts {

// Addresses of the maker that are settings of the build. They reach the program only through
// the built-in tables; a language file cannot change them.
inline constexpr std::u16string_view kVersionFileAddress =
    u"https://www.corvalent.com/postrel/ver.html";
inline constexpr std::u16string_view kDownloadPageAddress = u"https://www.corvalent.com/postrel/";
inline constexpr std::u16string_view kSupportEmailAddress = u"support@corvalent.com";

}  // namespace app::texts
