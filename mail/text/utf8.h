#pragma once

#include <string>
#include <string_view>

namespace mail {

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsWellFormedUtf8(std::string_view text);

// The text with every ill-formed sequence replaced by U+FFFD (one per maximal bad subpart, as
// the Unicode standard recommends). Well-formed text comes back unchanged.
std::string RepairUtf8(std::string_view text);

// Conversions between UTF-8 and UTF-16; ill-formed input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace mail
