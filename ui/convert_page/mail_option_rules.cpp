/*
 * Holds the convert page's rules as functions over plain values, with no control or record
 * touched. Some map between list positions 0 to 2 and stored values; the others propose a default
 * combined name, decide which option rows are enabled and check a combined name. The page calls
 * them and applies the results itself.
 */
#include "ui/convert_page/mail_option_rules.h"

namespace ui {

namespace {

// Indexed by format, so the order must match the list's PDF, HTML, text.
constexpr std::array<std::u16string_view, 3> kDefaultNames{u"combined.pdf", u"combined.html",
                                                           u"combined.txt"};

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// A surrogate pair takes two units and counts 4 bytes; a lone surrogate counts 3, like the other
// units from 0x800 up.
size_t Utf8Length(std::u16string_view text) {
    size_t bytes = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] < 0xE000) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

}  // namespace

bool FormatIsPdf(int format) {
    for (const FormatChoice& choice : kFormatChoices)
        if (choice.value == format) return choice.isPdf;
    return false;
}

int FormatToStore(int selection) { return selection >= 0 && selection <= 2 ? selection : 0; }

int AttachModeToStore(int selection, int stored) {
    return selection >= 0 && selection <= 2 ? selection : stored;
}

int ListIndexFromStored(int stored) { return stored >= 0 && stored <= 2 ? stored : 0; }

std::optional<std::u16string> SyncMergedName(std::u16string_view current, int format) {
    if (current.size() > kMaxMergedNameLength + 1)
        current = current.substr(0, kMaxMergedNameLength + 1);
    bool isDefault = current.empty();
    for (std::u16string_view name : kDefaultNames) isDefault |= EqualsIgnoringCase(current, name);
    // A name the user chose is left alone, and without a selection (-1) nothing is proposed. An
    // empty name counts as a default.
    if (!isDefault || format < 0 || format > 2) return std::nullopt;
    return std::u16string(kDefaultNames[format]);
}

MailOptionStates ComputeMailOptionStates(bool combined, int listFormat, int storedFormat) {
    const int format = listFormat >= 0 ? listFormat : storedFormat;
    return {combined, combined, format != kFormatText};
}

CombinedNameProblem CheckCombinedName(std::u16string_view name) {
    if (name.empty()) return CombinedNameProblem::Empty;
    if (name.find(u'\0') != std::u16string_view::npos) return CombinedNameProblem::NulCharacter;
    if (name.find(u'/') != std::u16string_view::npos) return CombinedNameProblem::PathSeparator;
    if (name == u"." || name == u"..") return CombinedNameProblem::DotName;
    // The limit is in bytes, not characters: 85 euro signs of 3 bytes each make 255 and pass, 86
    // make 258 and do not.
    if (Utf8Length(name) > 255) return CombinedNameProblem::TooLong;
    return CombinedNameProblem::None;
}

}  // namespace ui
