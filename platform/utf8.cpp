/*
 * Converts between UTF-8 and UTF-16 one code point at a time: a decoder reads at a position and
 * moves it on, and an appender writes what was read. The decoders move by at least one unit even
 * on bad input, which is what ends the loops around them. Lenient conversions ignore a decoder's
 * false and write the U+FFFD it left in c, while the strict ones give nullopt. The functions work
 * on their arguments alone.
 */
#include "platform/utf8.h"

#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Without the cast, bytes from 0x80 up would be negative where char is signed, and the range
// comparisons would fail.
uint8_t ByteAt(std::string_view text, size_t i) { return static_cast<uint8_t>(text[i]); }

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Decodes the sequence at pos into c and advances pos. An ill-formed sequence gives false and
// U+FFFD, and pos moves past its maximal valid prefix (at least one byte).
bool DecodeAt(std::string_view text, size_t& pos, char32_t& c) {
    c = kReplacement;
    // Read without a bounds check: the caller must make sure that pos is below text.size().
    uint8_t lead = ByteAt(text, pos);
    if (lead < 0x80) {
        ++pos;
        c = lead;
        return true;
    }
    size_t length;
    char32_t value;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // Four leads narrow the second byte: after E0 or F0 a smaller one would be overlong, after
        // ED a larger one a surrogate, after F4 a larger one past U+10FFFF. The finished value
        // therefore needs no check.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // A stray continuation byte, C0 and C1 (which could only begin overlong forms) and F5
        // upwards end here.
        ++pos;
        return false;
    }
    size_t i = pos + 1;
    for (size_t k = 1; k < length; ++k, ++i) {
        if (i >= text.size()) {
            pos = i;
            return false;
        }
        uint8_t next = ByteAt(text, i);
        uint8_t min = k == 1 ? low : 0x80;
        uint8_t max = k == 1 ? high : 0xBF;
        if (next < min || next > max) {
            // pos stops on the offending byte, which may begin a character of its own: in E2 82 41
            // the first two bytes become one U+FFFD and 41 is still read as "A".
            pos = i;
            return false;
        }
        // Six bits join per byte: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    pos = i;
    c = value;
    return true;
}

// As DecodeAt, but a bad sequence is measured by its lead byte alone: pos moves past the lead
// and the continuation bytes that follow it, up to the length the lead announces.
bool DecodeWholeSequenceAt(std::string_view text, size_t& pos, char32_t& c) {
    c = kReplacement;
    const uint8_t lead = ByteAt(text, pos);
    if (lead < 0x80) {
        ++pos;
        c = lead;
        return true;
    }
    size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    size_t used = 1;
    for (; used < length; ++used) {
        if (pos + used >= text.size() || (ByteAt(text, pos + used) & 0xC0) != 0x80) {
            pos += used;
            return false;
        }
        value = (value << 6) | (ByteAt(text, pos + used) & 0x3F);
    }
    pos += used;
    // Judged only after the bytes are consumed, so ED A0 80 (U+D800) is one replacement here,
    // where DecodeAt gives three.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    c = value;
    return true;
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        // U+1F600 leaves 0xF600: the upper bits 0x3D give D83D, the lower ten 0x200 give DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

// Decodes the code point at pos, a surrogate pair joined; false (pos moved by one unit) for a
// lone surrogate.
bool DecodeUtf16At(std::u16string_view text, size_t& pos, char32_t& c) {
    c = text[pos++];
    if (!IsHighSurrogate(c) && !IsLowSurrogate(c)) return true;
    // A high surrogate without its partner consumes only itself, so the unit after it is decoded
    // in its own right.
    if (IsHighSurrogate(c) && pos < text.size() && IsLowSurrogate(text[pos])) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[pos++] - 0xDC00);
        return true;
    }
    c = kReplacement;
    return false;
}

// Appends the UTF-8 of the text, a lone surrogate as U+FFFD; with strict, stops and gives false
// at the first lone surrogate instead.
bool AppendUtf16AsUtf8(std::string& out, std::u16string_view text, bool strict) {
    out.reserve(out.size() + text.size());
    size_t pos = 0;
    char32_t c;
    while (pos < text.size()) {
        // The decoder must stand before strict in the condition, since its call moves pos and sets
        // c in both modes.
        if (!DecodeUtf16At(text, pos, c) && strict) return false;
        AppendUtf8(out, c);
    }
    return true;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsWellFormedUtf8(std::string_view text) {
    size_t pos = 0;
    char32_t c;
    while (pos < text.size()) {
        if (ByteAt(text, pos) < 0x80) {
            ++pos;
        } else if (!DecodeAt(text, pos, c)) {
            return false;
        }
    }
    return true;
}

std::string RepairUtf8(std::string_view text) {
    if (IsWellFormedUtf8(text)) return std::string(text);
    std::string out;
    // The result can outgrow the input: one bad byte becomes the three bytes of U+FFFD.
    out.reserve(text.size() + 8);
    size_t pos = 0;
    char32_t c;
    while (pos < text.size()) {
        DecodeAt(text, pos, c);
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text, Utf8Repair repair) {
    const auto decode = repair == Utf8Repair::WholeSequence ? DecodeWholeSequenceAt : DecodeAt;
    std::u16string out;
    // Enough for the whole result: a sequence of one to three bytes gives one unit, one of four
    // gives two, and a replacement stands for at least one byte.
    out.reserve(text.size());
    size_t pos = 0;
    char32_t c;
    while (pos < text.size()) {
        decode(text, pos, c);
        AppendUtf16(out, c);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    AppendUtf16AsUtf8(out, text, false);
    return out;
}

std::optional<std::u16string> StrictUtf8ToUtf16(std::string_view text) {
    // After this check the lenient conversion finds nothing to replace, so a U+FFFD in the result
    // was already in the input.
    if (!IsWellFormedUtf8(text)) return std::nullopt;
    return Utf8ToUtf16(text);
}

std::optional<std::string> StrictUtf16ToUtf8(std::u16string_view text) {
    std::string out;
    if (!AppendUtf16AsUtf8(out, text, true)) return std::nullopt;
    return out;
}

}  // namespace platform
