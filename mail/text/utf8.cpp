/*
 * Checks and repairs UTF-8 and converts it to and from UTF-16. Reading UTF-8 rests on DecodeAt,
 * which consumes at least one byte per call, so the loops always end. IsWellFormedUtf8 stops at
 * its first failure, whereas RepairUtf8 and Utf8ToUtf16 ignore the returned flag and use the
 * U+FFFD it leaves in c. AppendUtf8 is the single place where UTF-8 is written.
 */
#include "mail/text/utf8.h"

#include <cstdint>

namespace mail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the sequence at pos into c and advances pos. An ill-formed sequence gives false and
// U+FFFD, and pos moves past its maximal valid prefix (at least one byte).
bool DecodeAt(std::string_view text, size_t& pos, char32_t& c) {
    // Set first, so each failing return below leaves U+FFFD in c.
    c = kReplacement;
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        c = lead;
        return true;
    }
    size_t length;
    char32_t value;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    // 0xC0 and 0xC1 are left out because they could only encode values below 0x80 in overlong
    // form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // After 0xE0 a smaller byte would be an overlong form of a value below 0x800; after 0xED a
        // byte above 0x9F would encode a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // After 0xF0 a smaller byte would encode a value below 0x10000; after 0xF4 a byte above
        // 0x8F would pass U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++pos;
        return false;
    }
    size_t i = pos + 1;
    for (size_t k = 1; k < length; ++k, ++i) {
        if (i >= text.size()) {
            pos = i;
            return false;
        }
        uint8_t next = byte(i);
        uint8_t min = k == 1 ? low : 0x80;
        uint8_t max = k == 1 ? high : 0xBF;
        if (next < min || next > max) {
            // pos stays on the offending byte, which is then decoded afresh: E2 82 41 gives U+FFFD
            // followed by "A".
            pos = i;
            return false;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    pos = i;
    c = value;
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
        if (static_cast<uint8_t>(text[pos]) < 0x80) {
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
    // U+FFFD takes three bytes and may replace a single one, so the result can outgrow this
    // reserve; the string then grows by itself.
    out.reserve(text.size() + 8);
    size_t pos = 0;
    char32_t c;
    while (pos < text.size()) {
        DecodeAt(text, pos, c);
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    size_t pos = 0;
    char32_t c;
    while (pos < text.size()) {
        DecodeAt(text, pos, c);
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The reverse of the split in Utf8ToUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD
    }
    return out;
}

}  // namespace mail
