#pragma once

// The convert page's rules on its values, without any window: the format list, what a control's
// selection stores, the default combined names, which rows are enabled, and the check of a
// combined file name.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

inline constexpr int kFormatPdf = 0;
inline constexpr int kFormatHtml = 1;
inline constexpr int kFormatText = 2;

struct FormatChoice {
    const char* caption;  // shown as it stands
    const char* subtitleKey;
    int value;
    bool isPdf;
};
inline constexpr std::array<FormatChoice, 3> kFormatChoices{{
    {"PDF", "SHELL_FMT_PDF_SUB", kFormatPdf, true},
    {"HTML", "SHELL_FMT_HTML_SUB", kFormatHtml, false},
    {"TXT", "SHELL_FMT_TXT_SUB", kFormatText, false},
}};

// The PDF flag of the format list row with that value; false when no row has it.
bool FormatIsPdf(int format);

// The stored format of a list selection: 0..2 as they are, anything else 0.
int FormatToStore(int selection);
// The stored attachment mode of a list selection: 0..2 as they are, anything else keeps `stored`.
int AttachModeToStore(int selection, int stored);
// A stored value for a list of three entries: 0..2 as they are, anything else 0.
int ListIndexFromStored(int stored);

inline constexpr size_t kMaxMergedNameLength = 259;

// The combined name after a format change: a name that is empty or one of the default names (in
// any letter case) becomes the new format's default; a name of the user's own gives nothing.
std::optional<std::u16string> SyncMergedName(std::u16string_view current, int format);

struct MailOptionStates {
    bool nameRow = false;      // combined-name label and edit
    bool pageBreak = false;    // only a combined file has messages to start on new pages
    bool attachments = false;  // plain text has no attachments
};
// `listFormat` is the format list's selection (-1 for none, then `storedFormat` counts).
MailOptionStates ComputeMailOptionStates(bool combined, int listFormat, int storedFormat);

enum class CombinedNameProblem {
    None,
    Empty,
    PathSeparator,  // "/" would reach into or out of folders
    DotName,        // "." and ".." name folders, not files
    TooLong,        // more than 255 bytes in UTF-8
    NulCharacter,
};
// A combined name must be one file-name component inside the destination folder.
CombinedNameProblem CheckCombinedName(std::u16string_view name);

}  // namespace ui
