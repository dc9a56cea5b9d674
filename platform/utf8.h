#pragma once

// UTF-8 and UTF-16 conversions shared by the whole program.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How an ill-formed UTF-8 sequence is replaced when converting to UTF-16.
enum class Utf8Repair {
    // One U+FFFD per maximal subpart of the bad sequence, as the Unicode standard recommends.
    MaximalSubpart,
    // One U+FFFD per sequence as its lead byte announces it: a sequence cut short takes the
    // bytes read so far, a complete but overlong or surrogate sequence is one replacement.
    WholeSequence,
};

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsWellFormedUtf8(std::string_view text);

// The text with every ill-formed sequence replaced by U+FFFD (one per maximal bad subpart).
// Well-formed text comes back unchanged.
std::string RepairUtf8(std::string_view text);

// Lenient conversions: ill-formed input becomes U+FFFD, a lone surrogate unit included.
std::u16string Utf8ToUtf16(std::string_view text, Utf8Repair repair = Utf8Repair::MaximalSubpart);
std::string Utf16ToUtf8(std::u16string_view text);

// Strict conversions: nullopt for ill-formed input (a bad UTF-8 sequence, an overlong form, a
// surrogate code point, a lone surrogate unit).
std::optional<std::u16string> StrictUtf8ToUtf16(std::string_view text);
std::optional<std::string> StrictUtf16ToUtf8(std::u16string_view text);

}  // namespace platform
