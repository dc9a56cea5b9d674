/*
 * Supplies the main window's wording: menu, control and button captions, the file counter and the
 * destination list. Fixed tables pair commands with text keys, and the functions look the keys up
 * in the LocaleManagerBase they are given. No looked-up text is kept here, so after a change of
 * language the caller has to ask again. Captions that carry a count or size go through
 * FormatUiText.
 */
#include "shell/main_window_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "app/texts/locale_manager.h"
#include "app/texts/ui_format.h"

namespace shell {

namespace {

constexpr MenuItemSpec kFileItems[] = {
    {kAddFilesCommand, "IDC_ADD_FILES"},
    {kAddFolderCommand, "IDC_ADD_DIR"},
    {kRemoveSelectedCommand, "IDC_REMOVE_SEL"},
    {kRemoveAllCommand, "IDC_REMOVE_ALL"},
    {},
    {kExitCommand, "MENU_FILE_EXIT"},
};

constexpr MenuItemSpec kViewItems[] = {
    {kViewThumbnailsCommand, "IDC_VIEW_THUMB"},
    {kViewSmallIconsCommand, "IDC_VIEW_SMALL"},
    {kViewDetailsCommand, "IDC_VIEW_REPORT"},
};

constexpr MenuItemSpec kHelpItems[] = {
    {kSendFeedbackCommand, "MENU_HELP_REPORTBUG"},
    {app::kSendLogCommand, "MENU_HELP_SENDLOG"},
    {},
    {kAboutCommand, "MENU_HELP_ABOUT"},
};

constexpr std::array<MenuSpec, 3> kMenuBar{{
    {"MENU_FILE", kFileItems},
    {"MENU_VIEW", kViewItems},
    {"MENU_HELP", kHelpItems},
}};

constexpr ControlTextSpec kItemTexts[] = {
    {kAddFilesCommand, "IDC_ADD_FILES", false},
    {kAddFolderCommand, "IDC_ADD_DIR", false},
    {kRemoveSelectedCommand, "IDC_REMOVE_SEL", false},
    {kRemoveAllCommand, "IDC_REMOVE_ALL", false},
    {kDestinationLabelControl, "IDC_STATIC_DEST", false},
    {kOptionsCommand, "IDC_OPTIONS", false},
    {kStructureControl, "IDC_CHECK_STRUCTURED", false},
};

// Searched before kItemTexts, so a control in both tables takes its text from here, while
// kOptionsCommand is only in the other and falls through to it. A true last field makes
// ControlText strip the ampersands.
constexpr ControlTextSpec kShellTexts[] = {
    {kAddFilesCommand, "SHELL_ADD_FILES", false},
    {kAddFolderCommand, "SHELL_ADD_FOLDER", false},
    {kRemoveSelectedCommand, "SHELL_REMOVE", false},
    {kRemoveAllCommand, "SHELL_CLEAR_ALL", false},
    {kDestinationLabelControl, "SHELL_SAVE_TO", false},
    {kStructureControl, "SHELL_KEEP_SUBFOLDERS", false},
    {kViewThumbnailsCommand, "IDC_VIEW_THUMB", true},
    {kViewDetailsCommand, "IDC_VIEW_REPORT", true},
    {kBrowseCommand, "SHELL_BROWSE_FOLDER", true},
};

// Returns a pointer into the table, or null when the control is not in it; the tables it is used
// with are static, so the pointer stays valid.
const ControlTextSpec* FindControl(std::span<const ControlTextSpec> table, int control) {
    const auto it = std::find_if(table.begin(), table.end(), [control](const ControlTextSpec& s) {
        return s.control == control;
    });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::span<const MenuSpec> MainMenuBar() { return kMenuBar; }

std::u16string MenuItemText(const app::LocaleManagerBase& texts, const MenuItemSpec& item) {
    if (item.IsSeparator()) return {};
    return texts.GetText(item.key);
}

std::u16string MenuText(const app::LocaleManagerBase& texts, const MenuSpec& menu) {
    return texts.GetText(menu.key);
}

std::u16string ControlText(const app::LocaleManagerBase& texts, int control) {
    const ControlTextSpec* item = FindControl(kShellTexts, control);
    if (item == nullptr) item = FindControl(kItemTexts, control);
    // A control in neither table gets an empty text, without a lookup.
    if (item == nullptr) return {};
    std::u16string text = texts.GetText(item->key);
    return item->mnemonicRemoved ? RemoveMnemonics(text) : text;
}

std::u16string RemoveMnemonics(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // Every ampersand goes, doubled ones too: &Add files becomes Add files.
        if (c != u'&') out.push_back(c);
    }
    return out;
}

bool ToolButtonShowsText(int command, int compactLevel) {
    // This button keeps its text at every level; the others lose theirs from level 1 on.
    if (command == kAddFilesCommand) return true;
    return compactLevel <= 0;
}

std::u16string ByteSizeText(uint64_t bytes) {
    char buffer[64];
    if (bytes < 1024) {
        std::snprintf(buffer, sizeof buffer, "%llu bytes", static_cast<unsigned long long>(bytes));
    } else {
        static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
        long double value = static_cast<long double>(bytes) / 1024;
        size_t unit = 0;
        // Moves up at 1000 rather than 1024, so at most three digits stand before the point:
        // 1024000 bytes are 1000 KB and come out as 0.97 MB. The index test stops at the last
        // unit.
        while (value >= 1000 && unit + 1 < std::size(kUnits)) {
            value /= 1024;
            ++unit;
        }
        // Three digits are shown from 1 up: 1536 bytes give 1.50 KB, a value of 12.34 gives 12.3
        // and 123.4 gives 123.
        const int decimals = value < 10 ? 2 : value < 100 ? 1 : 0;
        const long double factor = decimals == 2 ? 100 : decimals == 1 ? 10 : 1;
        // Cut before printing, because printing alone rounds: 9.999 would show as 10.00, and after
        // the cut it shows as 9.99.
        const long double cut = std::floor(value * factor) / factor;
        std::snprintf(buffer, sizeof buffer, "%.*Lf %s", decimals, cut, kUnits[unit]);
    }
    const std::string text(buffer);
    return std::u16string(text.begin(), text.end());
}

TitleBlockTexts FileCounterTexts(const app::LocaleManagerBase& texts, std::string_view titleKey,
                                 size_t count, uint64_t totalBytes) {
    TitleBlockTexts out;
    if (!titleKey.empty()) out.title = texts.GetText(titleKey);
    if (count == 0) {
        out.subtitle = texts.GetText("SHELL_NO_FILES");
    } else {
        const std::u16string size = ByteSizeText(totalBytes);
        out.subtitle = app::FormatUiText(texts, count == 1 ? "SHELL_FILES_ONE" : "SHELL_FILES_MANY",
                                         {static_cast<int64_t>(count), size});
    }
    return out;
}

DestinationListState RebuildDestinationList(std::u16string_view firstEntry,
                                            const std::vector<std::u16string>& remembered,
                                            int rememberedSelection,
                                            std::u16string_view rememberedText) {
    DestinationListState out;
    out.entries.reserve(remembered.size() + 1);
    out.entries.emplace_back(firstEntry);
    out.entries.insert(out.entries.end(), remembered.begin(), remembered.end());
    // Selection 0 picks the first entry without comparing texts, so it holds even when firstEntry
    // is worded differently from the remembered text.
    if (rememberedSelection == 0) {
        out.selection = 0;
    } else if (!rememberedText.empty()) {
        // The search and its index include firstEntry, so a match with remembered[0] normally
        // gives 1; among equal entries the first one wins.
        const auto it = std::find(out.entries.begin(), out.entries.end(), rememberedText);
        if (it != out.entries.end()) {
            out.selection = static_cast<int>(it - out.entries.begin());
        } else {
            // A text that matches no entry is handed back as edit text, so it is not lost.
            out.editText = std::u16string(rememberedText);
        }
    }
    return out;
}

std::u16string StartButtonCaption(const app::LocaleManagerBase& texts, bool running,
                                  int countedFiles, const ActionCaptionKeys& keys) {
    if (running) return texts.GetText("IDC_STOP");
    // A negative count selects the plain caption without a number; 0, 1 and larger counts each
    // have their own key below.
    if (countedFiles < 0) return texts.GetText("IDC_START");
    const std::string_view key = countedFiles == 0   ? keys.none
                                 : countedFiles == 1 ? keys.one
                                                     : keys.many;
    return app::FormatUiText(texts, key, {countedFiles});
}

}  // namespace shell
