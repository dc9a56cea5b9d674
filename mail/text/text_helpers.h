#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mail {

// Byte-string helpers shared by the message readers, the MIME walkers, the page builder and the
// sanitiser. Case and white space are ASCII-only, independent of any locale.

// Single bytes. Bytes of 0x80 and above are never letters, digits or space.
inline bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiAlnum(char c) { return IsAsciiAlpha(c) || IsAsciiDigit(c); }
// Space, tab, LF, VT, FF and CR: the bytes that TrimSpace removes.
inline bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// Space, tab, CR and LF: the white space of header lines.
inline bool IsLinearWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Space and tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// "A"-"Z" as "a"-"z"; every other byte as it is.
inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "A"-"Z" become "a"-"z"; every other byte, those of 0x80 and above included, is kept.
std::string ToLowerAscii(std::string_view text);
// Without leading and trailing space, tab, LF, VT, FF and CR.
std::string TrimSpace(std::string_view text);
// The same trimming as a view into the text.
std::string_view TrimSpaceView(std::string_view text);
// True when the text begins with the prefix, compared without regard to ASCII case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// True when both texts are equal, compared without regard to ASCII case.
bool EqualsNoCase(std::string_view a, std::string_view b);
// The first index at or after start where the lower-case needle occurs in the text (whose "A"-"Z"
// are compared as lower case); npos for an empty needle, a needle longer than the text, or no
// match.
size_t FindNoCase(std::string_view text, std::string_view lowerNeedle, size_t start = 0);
// 0-15 for a hexadecimal digit of either case, -1 for any other byte.
int HexDigitValue(char c);
// True when no byte has its top bit set (an empty text is seven-bit).
bool IsSevenBit(std::string_view text);
// The decimal number at the start of the text, as the engine reads its environment settings:
// leading white space and a sign, then digits up to the first other byte (0 without digits),
// saturating at the limits of the type.
int64_t ParseLeadingInteger(std::string_view text);

// True when the text equals one of the names.
inline bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (text == name) return true;
    }
    return false;
}

}  // namespace mail
