/*
 * Converts between UTF-8 and UTF-16, leaving whole strings to the platform functions and joining
 * raw byte pairs itself, with a repair pass over the surrogates at the end.
 */
#include "app/texts/text_codec.h"

#include <cstdint>

#include "platform/utf8.h"

namespace app::texts {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Replaces every surrogate that is not part of a pair.
std::u16string RepairSurrogates(std::u16string text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Steps over the low half, which would otherwise be replaced as unpaired: D800 D800
            // DC00 becomes FFFD D800 DC00.
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            text[i] = kReplacement;
        }
    }
    return text;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    return platform::Utf8ToUtf16(utf8, platform::Utf8Repair::WholeSequence);
}

std::string Utf16ToUtf8(std::u16string_view utf16) { return platform::Utf16ToUtf8(utf16); }

std::u16string DecodeUtf16Bytes(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Unsigned first, because a negative char would spread its sign bits over the other byte.
        // The bytes 00 41 give 0041 big-endian and 4100 little-endian.
        const auto first = static_cast<uint8_t>(bytes[i]);
        const auto second = static_cast<uint8_t>(bytes[i + 1]);
        out.push_back(
            static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return RepairSurrogates(std::move(out));
}

}  // namespace app::texts
