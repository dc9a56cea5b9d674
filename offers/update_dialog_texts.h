#pragma once

// What the update dialog says, from the published version and the settings.

#include <string>
#include <string_view>

namespace offers {

struct UpdateDialogTexts {
    std::u16string caption;       // "UPDATE"
    std::u16string title;         // "UPDATE" + " - v" + version
    std::u16string message;       // "UPDATE_INFO", for a major update with "MAJOR_UPDATE_INFO"
    std::u16string checkBox;      // "DONT_UPDATE"
    std::u16string updateButton;  // "ID_HELP_ORDERONLINE" for a major update, else "UPDATE"
    std::u16string cancelButton;  // "IDCANCEL"
    bool showCheckBox = true;     // hidden for a major update while onceMajorUpdate is clear
};

// The discount a major update is offered with, in per cent.
inline constexpr int kMajorUpdateDiscount = 50;

UpdateDialogTexts ComposeUpdateDialogTexts(std::u16string_view version, bool major,
                                           bool onceMajorUpdate);

}  // namespace offers
