#pragma once

// UTF-8 and UTF-16 conversions of the settings store. Stored texts are UTF-16 (the units that
// the settings' size limits count); the settings file is UTF-8.

#include <optional>
#include <string>
#include <string_view>

#include "platform/utf8.h"

namespace platform::settings_text {

// Strict conversions: nullopt for malformed input (a bad UTF-8 sequence, an overlong form, a
// surrogate code point, a lone surrogate unit).
inline std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
    return StrictUtf8ToUtf16(text);
}
inline std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
    return StrictUtf16ToUtf8(text);
}

// Lenient conversions: whatever is malformed becomes U+FFFD.
inline std::u16string Utf8ToUtf16Lenient(std::string_view text) {
    return platform::Utf8ToUtf16(text);
}
inline std::string Utf16ToUtf8Lenient(std::u16string_view text) {
    return platform::Utf16ToUtf8(text);
}

}  // namespace platform::settings_text
