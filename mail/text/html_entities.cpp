/*
 * Decodes HTML character references into UTF-8, either one at a given position or all those in a
 * text. The single decoder dispatches on the byte after "&" to a numeric or a named reader; both
 * append to the caller's string and return the bytes consumed, with 0 meaning that nothing was
 * appended. The whole-text loop relies on that 0 to copy the "&" literally and move on. Names are
 * looked up by binary search, which depends on the order of the table.
 */
#include "mail/text/html_entities.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "mail/text/charsets.h"
#include "mail/text/html_entity_table.h"
#include "mail/text/text_helpers.h"
#include "mail/text/utf8.h"

namespace mail {
namespace {

int DigitValue(char c, bool hex) {
    if (hex) return HexDigitValue(c);
    return IsAsciiDigit(c) ? c - '0' : -1;
}

// Code points 0x80-0x9F in a numeric reference mean the Windows-1252 characters there.
char32_t RemapC1(char32_t c) {
    if (c >= 0x80 && c <= 0x9F) return Windows1252Character(static_cast<unsigned char>(c));
    return c;
}

size_t DecodeNumeric(std::string_view text, size_t pos, std::string& out) {
    // text[pos] == '&', text[pos + 1] == '#'
    size_t i = pos + 2;
    bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    size_t digitsStart = i;
    uint64_t value = 0;
    bool overflow = false;
    while (i < text.size()) {
        int digit = DigitValue(text[i], hex);
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        // Pinning the value just above the last code point keeps any number of further digits from
        // wrapping the 64-bit integer back into the valid range.
        if (value > 0x10FFFF) overflow = true, value = 0x110000;
        ++i;
    }
    // "&#" or "&#x" without a digit is no reference and stays as text.
    if (i == digitsStart) return 0;
    if (i < text.size() && text[i] == ';') ++i;
    char32_t c = static_cast<char32_t>(value);
    // Zero, surrogates and values past U+10FFFF have no valid UTF-8 form here, so they become
    // U+FFFD. The C1 remap follows: "&#128;" has the value 0x80 and comes out as the euro sign.
    if (overflow || c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    AppendUtf8(out, RemapC1(c));
    return i - pos;
}

// The table rows whose name equals `name` (at most two: the bare and the ";" form).
const NamedCharacterReference* FindName(std::string_view name, bool withSemicolon) {
    const NamedCharacterReference* begin = kNamedCharacterReferences;
    const NamedCharacterReference* end = begin + kNamedCharacterReferenceCount;
    // lower_bound lands on the first row of that name; since the bare form sorts first, the loop
    // below meets it before the ";" form.
    const NamedCharacterReference* row = std::lower_bound(
        begin, end, name, [](const NamedCharacterReference& r, std::string_view n) {
            return std::string_view(r.name) < n;
        });
    for (; row != end && std::string_view(row->name) == name; ++row) {
        // A bare legacy row also serves "&name;"; a ";" row only serves "&name;".
        if (withSemicolon || !row->needsSemicolon) return row;
    }
    return nullptr;
}

size_t DecodeNamed(std::string_view text, size_t pos, ReferenceContext context, std::string& out) {
    size_t start = pos + 1;
    size_t end = start;
    // The longest name of the table has 32 characters.
    while (end < text.size() && end - start < 40 && IsAsciiAlnum(text[end])) ++end;
    if (end == start) return 0;
    if (end < text.size() && text[end] == ';') {
        if (const auto* row = FindName(text.substr(start, end - start), true)) {
            out += row->utf8;
            return end + 1 - pos;
        }
    }
    // Without ";", the longest legacy name that the run begins with.
    for (size_t length = std::min<size_t>(end - start, 6); length >= 2; --length) {
        const auto* row = FindName(text.substr(start, length), false);
        if (row == nullptr) continue;
        size_t after = start + length;
        if (context == ReferenceContext::kAttribute && after < text.size() &&
            (text[after] == '=' || IsAsciiAlnum(text[after]))) {
            // Trying a shorter name would not help, because a letter or digit of this one would
            // then follow it.
            return 0;
        }
        out += row->utf8;
        return after - pos;
    }
    return 0;
}

}  // namespace

size_t DecodeCharacterReference(std::string_view text, size_t pos, ReferenceContext context,
                                std::string& out) {
    if (pos + 1 >= text.size() || text[pos] != '&') return 0;
    if (text[pos + 1] == '#') return DecodeNumeric(text, pos, out);
    return DecodeNamed(text, pos, context, out);
}

std::string DecodeCharacterReferences(std::string_view text, ReferenceContext context) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, amp - pos));
        // Decoded output is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
        size_t used = DecodeCharacterReference(text, amp, context, out);
        if (used == 0) {
            out.push_back('&');
            used = 1;
        }
        pos = amp + used;
    }
    return out;
}

}  // namespace mail
