#include "mail/attachments/name_limits.h"

namespace mail {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The number of units of the code point at pos (1 or 2) and its UTF-8 length.
void MeasureCodePoint(std::u16string_view text, size_t pos, size_t& units, size_t& bytes) {
    char16_t unit = text[pos];
    units = 1;
    if (unit < 0x80) {
        bytes = 1;
    } else if (unit < 0x800) {
        bytes = 2;
    } else if (IsHighSurrogate(unit) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
        units = 2;
        bytes = 4;
    } else {
        bytes = 3;
    }
}

}  // namespace

size_t Utf8Length(std::u16string_view text) {
    size_t total = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t units, bytes;
        MeasureCodePoint(text, pos, units, bytes);
        pos += units;
        total += bytes;
    }
    return total;
}

bool FitsNameLimits(std::u16string_view name) {
    return name.size() <= kMaxNameUnits && Utf8Length(name) <= kMaxNameBytes;
}

std::u16string_view CutToBudget(std::u16string_view text, size_t unitBudget, size_t byteBudget) {
    size_t pos = 0;
    size_t usedBytes = 0;
    while (pos < text.size()) {
        size_t units, bytes;
        MeasureCodePoint(text, pos, units, bytes);
        if (pos + units > unitBudget || usedBytes + bytes > byteBudget) break;
        pos += units;
        usedBytes += bytes;
    }
    return text.substr(0, pos);
}

}  // namespace mail
