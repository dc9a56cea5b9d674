// The main window's texts: the title, the menus' and controls' captions in the current language,
// the destination list's first entry, the file counter and the Start button's caption.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "app/gui/help_menu.h"
#include "app/gui/qt_text.h"
#include "app/settings/settings_record.h"
#include "app/texts/locale_manager.h"
#include "shell/gui/main_window.h"
#include "shell/gui/main_window_shared.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "shell/gui/wait_window.h"
#include "shell/layout/main_window_geometry.h"
#include "ui/controls/push_button.h"
#include "ui/controls/switch.h"
#include "ui/controls/title_block.h"
#include "ui/convert_page/convert_page.h"

namespace shell {
namespace {

using main_window_shared::kLayoutDpi;

using main_window_shared::kStartGlyph;

}  // namespace

QString CGendrakeDlg::Text(std::string_view key) const {
    return app::ToQString(texts_.GetText(key));
}

QString CGendrakeDlg::OverwriteDirText() const { return Text("OVERWRITE_DIR"); }

void CGendrakeDlg::ApplyUiTexts() {
    setWindowTitle(Text(kWindowTitleKey));
    ApplyMenuTexts();
    ApplyControlTexts();
}

void CGendrakeDlg::ApplyMenuTexts() {
    const auto bar = MainMenuBar();
    for (size_t i = 0; i < bar.size() && i < menus_.size(); ++i) {
        menus_[i]->setTitle(app::ToQString(MenuText(texts_, bar[i])));
        for (const MenuItemSpec& item : bar[i].items) {
            // The report-a-bug item takes its caption from the help-menu code below.
            if (item.IsSeparator() || item.command == kSendFeedbackCommand) continue;
            if (QAction* a = action(item.command))
                a->setText(app::ToQString(MenuItemText(texts_, item)));
        }
    }
    // The Help menu's items of the help-menu code.
    if (QAction* updates = action(app::kCheckForUpdatesCommand)) {
        updates->setText(app::GetCheckForUpdatesMenuText(texts_));
    }
    if (QAction* feedback = action(kSendFeedbackCommand)) {
        feedback->setText(app::GetReportBugMenuText(texts_));
    }
}

void CGendrakeDlg::ApplyControlTexts() {
    // The destination list: the first entry in the new language, the user's folders after it.
    std::vector<std::u16string> remembered;
    for (int i = 1; i < destination_->count(); ++i) {
        remembered.push_back(app::ToU16String(destination_->itemText(i)));
    }
    int selection = destination_->currentIndex();
    // Typing into the box keeps the index of the entry typed over; what counts is the text.
    if (selection >= 0 && destination_->itemText(selection) != destination_->currentText()) {
        selection = -1;
    }
    std::u16string text = app::ToU16String(destination_->currentText());
    if (destination_->count() == 0) {
        // First fill: the stored last destination, else the next-to-source entry.
        if (!settings_.LastDir.empty()) {
            remembered.push_back(app::ToU16String(QFile::decodeName(settings_.LastDir.c_str())));
            text = remembered.back();
            selection = 1;
        } else {
            selection = 0;
        }
    }
    const DestinationListState state =
        RebuildDestinationList(app::ToU16String(OverwriteDirText()), remembered, selection, text);
    {
        QSignalBlocker block(destination_);
        destination_->clear();
        for (const std::u16string& entry : state.entries)
            destination_->addItem(app::ToQString(entry));
        if (state.selection >= 0) {
            destination_->setCurrentIndex(state.selection);
        } else {
            destination_->setCurrentIndex(-1);
            destination_->setEditText(app::ToQString(state.editText));
        }
    }

    for (const auto& [command, button] : tools_) {
        button->setText(app::ToQString(ControlText(texts_, command)));
    }
    destinationLabel_->setText(app::ToQString(ControlText(texts_, kDestinationLabelControl)));
    keepStructure_->setText(app::ToQString(ControlText(texts_, kStructureControl)));
    browse_->setText(app::ToQString(ControlText(texts_, kBrowseCommand)));
    optionsButton_->setText(app::ToQString(ControlText(texts_, kOptionsCommand)));
    if (promoOffer_) promotion_->setText(Text("TODAYS_OFFER"));
    convertPage_->RetranslatePage();
    list_->RefreshTexts();
    wait_->RefreshTexts();
    UpdateFileCounter();
    UpdateStartButton();
    Relayout();
}

void CGendrakeDlg::UpdateFileCounter() {
    const ListedFileTally& tally = list_->model().Tally();
    const TitleBlockTexts counter = FileCounterTexts(texts_, geometry_.Config().listTitleKey,
                                                     tally.count(), tally.totalBytes());
    title_->SetText(app::ToQString(counter.title), app::ToQString(counter.subtitle));
    countedFiles_ = static_cast<int>(tally.count());
    if (!running_) UpdateStartButton();
    if (layoutReady_ && !layoutBusy_ && title_->isVisible() &&
        TitleBlockNeedsRelayout(title_->width(), title_->PreferredWidth(), kLayoutDpi)) {
        Relayout();
    }
}

void CGendrakeDlg::UpdateStartButton() {
    const ShellConfig& config = geometry_.Config();
    // The arrow goes with the start caption, not with Stop.
    start_->SetIcon(running_ ? 0 : kStartGlyph);
    start_->setText(app::ToQString(
        StartButtonCaption(texts_, running_, countedFiles_,
                           {config.actionKeyNone, config.actionKeyOne, config.actionKeyMany})));
}

}  // namespace shell
