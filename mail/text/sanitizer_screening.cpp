/*
 * Turns a text into a form in which patterns can be found despite character references, CSS
 * escapes, comments, white space and letter case. Unescape runs first and Compact second, because
 * an escape may decode to a slash, star or space that Compact then has to see.
 * ScreeningFormContains unescapes once and compacts that result up to twice, with comments removed
 * and with them kept.
 */
#include "mail/text/sanitizer_screening.h"

#include "mail/text/text_helpers.h"

namespace mail {
namespace {

char ScreeningByte(unsigned long codePoint) {
    return (codePoint >= 1 && codePoint <= 127) ? static_cast<char>(codePoint) : '?';
}

std::string DecodeCssEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    // The search resumes at copied, past the whole escape, so the second backslash of an escaped
    // pair starts no escape of its own.
    for (size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', copied)) {
        // A lone backslash at the end stays and is copied by the final append.
        if (i + 1 == text.size()) break;
        out.append(text.substr(copied, i - copied));
        size_t j = i + 1;
        unsigned long codePoint = 0;
        // Six digits at most keep codePoint at or below 0xFFFFFF, so it cannot overflow.
        while (j < text.size() && j - (i + 1) < 6 && HexDigitValue(text[j]) >= 0) {
            codePoint = codePoint * 16 + static_cast<unsigned long>(HexDigitValue(text[j]));
            ++j;
        }
        if (j == i + 1) {
            out.push_back(text[j]);
            copied = j + 1;
            continue;
        }
        out.push_back(ScreeningByte(codePoint));
        // One space ends a hex escape and belongs to it: "\6a avascript" gives "javascript".
        if (j < text.size() && IsAsciiSpace(text[j])) ++j;
        copied = j;
    }
    out.append(text.substr(copied));
    return out;
}

std::string Compact(std::string_view text, bool removeComments) {
    std::string out(text.size(), '\0');
    size_t length = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (removeComments && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t close = text.find("*/", i + 2);
            if (close == std::string_view::npos) break;
            i = close + 1;
            continue;
        }
        if (static_cast<unsigned char>(c) <= 0x20) continue;
        out[length++] = LowerAscii(c);
    }
    out.resize(length);
    return out;
}

// The text with character references and CSS escapes decoded.
std::string Unescape(std::string_view text, ReferenceContext context) {
    if (text.find('&') == std::string_view::npos) {
        if (text.find('\\') == std::string_view::npos) return std::string(text);
        return DecodeCssEscapes(text);
    }
    std::string decoded = DecodeCharacterReferences(text, context);
    // Checked after decoding, since a reference can itself yield a backslash: "&#92;6a" becomes
    // "\6a" and then "j".
    if (decoded.find('\\') == std::string::npos) return decoded;
    return DecodeCssEscapes(decoded);
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> patterns) {
    for (std::string_view pattern : patterns) {
        if (text.find(pattern) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

std::string NormalizeForScreening(std::string_view text, ReferenceContext context) {
    return Compact(Unescape(text, context), true);
}

// Patterns must hold no white space or upper-case letters, as Compact leaves neither in the text.
bool ScreeningFormContains(std::string_view text, ReferenceContext context,
                           std::initializer_list<std::string_view> lowerPatterns) {
    std::string unescaped = Unescape(text, context);
    if (ContainsAny(Compact(unescaped, true), lowerPatterns)) return true;
    return unescaped.find("/*") != std::string::npos &&
           ContainsAny(Compact(unescaped, false), lowerPatterns);
}

}  // namespace mail
