#pragma once

// The main window's captions and menus as data: which text key goes to which control and menu
// item, the menu bar's structure, and the texts that are formed rather than looked up (the file
// counter, the destination list after a language change). Window-free.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/texts/help_menu_commands.h"

namespace app {
class LocaleManagerBase;
}

namespace shell {

// Command and control numbers the menus, the log and the tab order refer to (with the Help
// menu's kCheckForUpdatesCommand and kSendLogCommand).
enum MainWindowCommand : int {
    kAddFilesCommand = 1003,
    kAddFolderCommand = 1004,
    kRemoveSelectedCommand = 1005,
    kRemoveAllCommand = 1006,
    kDestinationLabelControl = 1035,
    kOptionsCommand = 1037,
    kBrowseCommand = 1038,
    kStartCommand = 1040,
    kPromotionCommand = 1041,
    kStructureControl = 1119,
    kViewThumbnailsCommand = 1128,
    kViewLargeIconsCommand = 1129,
    kViewSmallIconsCommand = 1130,
    kViewListCommand = 1131,
    kViewDetailsCommand = 1132,
    kExitCommand = 32772,
    kAboutCommand = 32778,
    kSendFeedbackCommand = 32787,
};

inline constexpr std::string_view kWindowTitleKey = "APP_NAME";

struct MenuItemSpec {
    int command = 0;  // 0 for a separator
    std::string_view key;

    bool IsSeparator() const { return command == 0; }
};

struct MenuSpec {
    std::string_view key;
    std::span<const MenuItemSpec> items;
};

// The menu bar from left to right: File, View, Help. The Help menu's code adds the
// check-for-updates item and gives the report-a-bug item its caption.
std::span<const MenuSpec> MainMenuBar();

// The caption of a menu item or menu, mnemonics kept.
std::u16string MenuItemText(const app::LocaleManagerBase& texts, const MenuItemSpec& item);
std::u16string MenuText(const app::LocaleManagerBase& texts, const MenuSpec& menu);

// A control's caption: its key, and whether its "&" are removed before it is shown.
struct ControlTextSpec {
    int control;
    std::string_view key;
    bool mnemonicRemoved;
};

// The caption a control shows: from the shell's table when it has one there, else the older
// one; empty for a control without a text.
std::u16string ControlText(const app::LocaleManagerBase& texts, int control);

// Every "&" removed.
std::u16string RemoveMnemonics(std::u16string_view text);

// Whether a tool button shows its text at a compact level of the tool row: Add files always,
// Add folder, Remove and Clear only at level 0.
bool ToolButtonShowsText(int command, int compactLevel);

// A short size text: "N bytes" below 1 KB, else three significant digits of KB, MB, GB or TB
// (cut, not rounded), as "1.50 KB", "15.0 MB", "150 GB".
std::u16string ByteSizeText(uint64_t bytes);

struct TitleBlockTexts {
    std::u16string title;
    std::u16string subtitle;
};

// The title block's heading and its counter line: "SHELL_FILES_ONE" or "SHELL_FILES_MANY" with
// the count and the size text, or "SHELL_NO_FILES". An empty titleKey gives an empty heading.
TitleBlockTexts FileCounterTexts(const app::LocaleManagerBase& texts, std::string_view titleKey,
                                 size_t count, uint64_t totalBytes);

// The destination list after a language change: the first entry is the overwrite-in-place
// choice in the new language, the user's folders follow.
struct DestinationListState {
    std::vector<std::u16string> entries;  // the first entry included
    int selection = -1;                   // -1: none
    std::u16string editText;              // put into the edit field when nothing is selected
};

// remembered holds the entries after the first; rememberedSelection and rememberedText are the
// box's state before the change.
DestinationListState RebuildDestinationList(std::u16string_view firstEntry,
                                            const std::vector<std::u16string>& remembered,
                                            int rememberedSelection,
                                            std::u16string_view rememberedText);

// The Start button's captions by file count, as the shell configures them.
struct ActionCaptionKeys {
    std::string_view none;
    std::string_view one;
    std::string_view many;
};

// The Start button's caption: "IDC_STOP" while a run is going; else the caption for 0, 1 or more
// files formatted with the count; "IDC_START" while the files have not been counted (a count
// below 0).
std::u16string StartButtonCaption(const app::LocaleManagerBase& texts, bool running,
                                  int countedFiles, const ActionCaptionKeys& keys);

}  // namespace shell
