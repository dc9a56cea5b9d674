/*
 * Reads the text in one pass, character by character and without a library number parser, so a
 * sign, an exponent or an inner blank ends it with nullopt.
 */
#include "app/version/version_number.h"

namespace app {
namespace {

// Keeps a part at 99999 or less, so the unsigned arithmetic cannot overflow. Leading zeros count
// as digits: "000001" is refused.
constexpr size_t kMaxDigits = 5;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<Version> ParseVersion(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;

    Version version;
    size_t digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits > kMaxDigits) return std::nullopt;
            // A part opens at its first digit, so count - 1 is a valid index below: "1.10" gives
            // parts 1 and 10.
            if (digits == 1) ++version.count;
            unsigned& part = version.parts[version.count - 1];
            part = part * 10 + static_cast<unsigned>(c - '0');
        } else if (c == '.') {
            // Refuses ".1", "1..2" and a dot after the fourth number, which keeps the index inside
            // parts.
            if (digits == 0 || version.count == static_cast<int>(version.parts.size())) {
                return std::nullopt;
            }
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;  // a trailing dot
    return version;
}

}  // namespace app
