/*
 * Compares, trims, searches and parses byte strings with ASCII-only rules, so a byte of 0x80 or
 * above matches only itself and UTF-8 sequences stay whole.
 */
#include "mail/text/text_helpers.h"

#include <limits>

namespace mail {

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

// The result points into the caller's storage and must not outlive it. For a text of white space
// alone the first loop reaches end and the view is empty.
std::string_view TrimSpaceView(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsAsciiSpace(text[begin])) ++begin;
    while (end > begin && IsAsciiSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string TrimSpace(std::string_view text) { return std::string(TrimSpaceView(text)); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    }
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // With equal sizes checked first, the prefix comparison covers both texts completely.
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

size_t FindNoCase(std::string_view text, std::string_view lowerNeedle, size_t start) {
    if (lowerNeedle.empty() || lowerNeedle.size() > text.size()) return std::string_view::npos;
    const char first = lowerNeedle[0];
    for (size_t i = start; i + lowerNeedle.size() <= text.size(); ++i) {
        // Only the text is lower-cased, so an upper-case letter in the needle can never match.
        if (LowerAscii(text[i]) != first) continue;
        size_t k = 1;
        while (k < lowerNeedle.size() && LowerAscii(text[i + k]) == lowerNeedle[k]) ++k;
        if (k == lowerNeedle.size()) return i;
    }
    return std::string_view::npos;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSevenBit(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

int64_t ParseLeadingInteger(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsAsciiSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const int digit = text[pos] - '0';
        // Tested before multiplying, so value never overflows. With value 922337203685477580 a
        // next digit of 7 still fits and gives the maximum, while 8 lowers the bound to
        // 922337203685477579 and saturates. For a negative number that same digit 8 returns the
        // minimum, which is the exact value.
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) {
            return negative ? std::numeric_limits<int64_t>::min()
                            : std::numeric_limits<int64_t>::max();
        }
        value = value * 10 + digit;
    }
    // value lies between 0 and the maximum here, so negating it cannot overflow.
    return negative ? -value : value;
}

}  // namespace mail
