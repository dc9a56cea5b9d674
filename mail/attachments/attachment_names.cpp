#include "mail/attachments/attachment_names.h"

#include "mail/attachments/name_limits.h"
#include "mail/text/utf8.h"

namespace mail {
namespace {

constexpr std::u16string_view kFallbackName = u"attachment";
constexpr size_t kMaxExtensionUnits = 16;

bool IsReplacedChar(char16_t unit) {
    switch (unit) {
        case u'"':
        case u'*':
        case u'/':
        case u':':
        case u'<':
        case u'>':
        case u'?':
        case u'\\':
        case u'|':
            return true;
        default:
            return false;
    }
}

void TrimTrailingDotsAndSpaces(std::u16string& text) {
    while (!text.empty() && (text.back() == u'.' || text.back() == u' ')) text.pop_back();
}

// Cuts an overlong name to the limits, keeping its extension where it has one.
std::u16string FitToLimits(const std::u16string& name) {
    if (FitsNameLimits(name)) return name;
    std::u16string stem, extension;
    SplitExtension(name, stem, extension);
    stem =
        CutToBudget(stem, kMaxNameUnits - extension.size(), kMaxNameBytes - Utf8Length(extension));
    TrimTrailingDotsAndSpaces(stem);
    if (stem.empty()) stem = kFallbackName;
    std::u16string joined = stem + extension;
    if (FitsNameLimits(joined)) return joined;
    joined = CutToBudget(joined, kMaxNameUnits, kMaxNameBytes);
    TrimTrailingDotsAndSpaces(joined);
    if (joined.empty()) joined = kFallbackName;
    return joined;
}

}  // namespace

bool IsInvisibleChar(char16_t unit) {
    return unit <= 0x1F || (unit >= 0x7F && unit <= 0x9F) || unit == 0x200E || unit == 0x200F ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069) ||
           unit == 0xFEFF;
}

bool IsReservedDeviceName(std::u16string_view name) {
    std::u16string_view head = name.substr(0, name.find(u'.'));
    while (!head.empty() && head.back() == u' ') head.remove_suffix(1);
    std::u16string upper(head);
    for (char16_t& unit : upper) {
        if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
    if (upper.size() == 3) {
        return upper == u"CON" || upper == u"PRN" || upper == u"AUX" || upper == u"NUL";
    }
    if (upper.size() == 4) {
        std::u16string_view device = std::u16string_view(upper).substr(0, 3);
        char16_t digit = upper[3];
        bool numbered = (digit >= u'1' && digit <= u'9') || digit == 0x00B9 || digit == 0x00B2 ||
                        digit == 0x00B3;
        return numbered && (device == u"COM" || device == u"LPT");
    }
    return false;
}

void SplitExtension(std::u16string_view name, std::u16string& stem, std::u16string& extension) {
    size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos || dot == 0 || name.size() - dot > kMaxExtensionUnits) {
        stem = name;
        extension.clear();
        return;
    }
    stem = name.substr(0, dot);
    extension = name.substr(dot);
}

std::u16string SanitizeAttachmentName(std::string_view name) {
    std::u16string clean;
    for (char16_t unit : Utf8ToUtf16(name)) {
        if (IsInvisibleChar(unit)) continue;
        clean.push_back(IsReplacedChar(unit) ? u'_' : unit);
    }
    TrimTrailingDotsAndSpaces(clean);
    if (clean.empty()) return std::u16string(kFallbackName);
    if (IsReservedDeviceName(clean)) clean.insert(0, 1, u'_');
    clean = FitToLimits(clean);
    // Cutting can leave a device name behind ("CON" followed by spaces and more text); a leading
    // dot would make the saved file a hidden one that the user does not see.
    if (IsReservedDeviceName(clean) || clean.front() == u'.') clean = FitToLimits(u"_" + clean);
    return clean;
}

}  // namespace mail
