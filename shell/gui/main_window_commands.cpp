// The main window's commands: the one table that binds each menu item, button and shortcut to
// its handler, and the handlers.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>

#include "app/gui/about_dialog.h"
#include "app/texts/locale_manager.h"
#include "offers/gui/promo_dialog.h"
#include "offers/gui/send_log_command.h"
#include "offers/gui/update_command.h"
#include "offers/gui/url_opener.h"
#include "offers/url_allowlist.h"
#include "shell/gui/file_dialog_pick_folder.h"
#include "shell/gui/intake_commands.h"
#include "shell/gui/main_window.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "shell/preview/current_message_preview.h"
#include "ui/controls/push_button.h"
#include "ui/settings_dialog/options_dialog.h"

namespace shell {

std::span<const CGendrakeDlg::CommandAction> CGendrakeDlg::CommandActions() {
    using Dlg = CGendrakeDlg;
    using Scope = ShortcutScope;
    static constexpr CommandAction kTable[] = {
        {kExitCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::Exit},
        {kAboutCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::ShowAbout},
        {app::kSendLogCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::SendLog},
        {app::kCheckForUpdatesCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::CheckForUpdates,
         true},
        {kSendFeedbackCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::SendFeedback},
        {kAddFilesCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::AddFiles},
        {kAddFolderCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::AddFolder},
        {kRemoveSelectedCommand, QKeySequence::Delete, Scope::MessageList, &Dlg::RemoveSelected},
        {kRemoveAllCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::RemoveAll},
        {kBrowseCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::BrowseDestination},
        {kStartCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::StartOrStop},
        {kOptionsCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::ShowOptions},
        {kPromotionCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::ShowPromotion},
        {kViewThumbnailsCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::ShowThumbnails},
        {kViewLargeIconsCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::ShowLargeIcons},
        {kViewSmallIconsCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::ShowSmallIcons},
        {kViewListCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::ShowList},
        {kViewDetailsCommand, QKeySequence::UnknownKey, Scope::None, &Dlg::ShowDetails},
        // Ctrl+A selects every entry, except in a text field, which keeps its own select-all.
        // Escape has no row: a main window never closes on it.
        {0, QKeySequence::SelectAll, Scope::Window, &Dlg::SelectAll},
    };
    return kTable;
}

void CGendrakeDlg::BuildActions() {
    for (const CommandAction& command : CommandActions()) {
        if (command.command == 0 || command.madeByHelpMenu) continue;
        auto* made = new QAction(this);
        BindAction(made, command);
    }
}

void CGendrakeDlg::BindAction(QAction* bound, const CommandAction& command) {
    bound->setData(command.command);
    actions_[command.command] = bound;
    connect(bound, &QAction::triggered, this, [this, handler = command.handler] {
        if (!closed_) (this->*handler)();
    });
}

QAction* CGendrakeDlg::action(int command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

ui::CUiPushButton* CGendrakeDlg::toolButton(int command) const {
    const auto found = tools_.find(command);
    return found == tools_.end() ? nullptr : found->second;
}

void CGendrakeDlg::Exit() { close(); }

void CGendrakeDlg::ShowAbout() {
    app::CAboutDlg about(texts_, this);
    about.exec();
}

void CGendrakeDlg::SendLog() { offers::SendLogToSupport(this, options_.bugReport); }

void CGendrakeDlg::SendFeedback() { offers::OpenAllowedUrl(offers::FeedbackMailto()); }

void CGendrakeDlg::CheckForUpdates() {
    if (updateCheck_ == nullptr) updateCheck_ = new offers::UpdateCheckCommand(this);
    updateCheck_->Run();
}

void CGendrakeDlg::AddFiles() { AddFilesFromDialog(this, *intake_); }

void CGendrakeDlg::AddFolder() { AddFolderFromPicker(this, *intake_); }

void CGendrakeDlg::AddListedFiles(const std::vector<std::filesystem::path>& files,
                                  IntakeRoute route) {
    if (closed_) return;
    list_->AddMessageFiles(files);
    if (MayBecomePreview(route) && !files.empty()) preview_->MessageAdded(files.front());
    UpdateFileCounter();
    UpdateButtons();
}

void CGendrakeDlg::RemoveSelected() {
    if (running_) return;
    std::vector<int> rows = list_->SelectedRows();
    if (rows.empty()) return;
    list_->RemoveFiles(rows);
    // The row that took the first removed one's place is selected and the list keeps the focus,
    // so that the next key acts on a row, not on the button the focus would pass to.
    list_->SelectRowAndFocus(rows.front());
    UpdateFileCounter();
    OnSelectionChanged();
}

void CGendrakeDlg::RemoveAll() {
    if (running_) return;
    list_->RemoveAllFiles();
    UpdateFileCounter();
    OnSelectionChanged();
}

void CGendrakeDlg::SelectAll() {
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        edit->selectAll();
        return;
    }
    list_->reportView()->selectAll();
    list_->iconView()->selectAll();
}

void CGendrakeDlg::OnSelectionChanged() {
    UpdateButtons();
    const std::filesystem::path current = list_->FirstSelectedPath();
    if (!current.empty()) preview_->MessageSelected(current);
}

void CGendrakeDlg::UpdateButtons() {
    const bool any = !list_->model().IsEmpty();
    // Called for every group of rows a scan adds: asking whether anything is selected stays
    // cheap however many rows are.
    const bool selected = list_->HasSelection();
    tools_[kRemoveAllCommand]->setEnabled(any && !running_);
    tools_[kRemoveSelectedCommand]->setEnabled(selected && !running_);
    if (QAction* clear = action(kRemoveAllCommand)) clear->setEnabled(any && !running_);
    if (QAction* remove = action(kRemoveSelectedCommand)) remove->setEnabled(selected && !running_);
}

void CGendrakeDlg::OnListEmpty(bool empty) {
    if (empty) {
        preview_->ListEmptied();
        UpdateFileCounter();
    }
    UpdateButtons();
    Relayout();
}

void CGendrakeDlg::BrowseDestination() {
    // The picker starts at the folder in the box; the entry for next to the originals names none.
    const QString shown = destination_->currentText();
    const FolderPick pick = PickFolder(this, Text("SHELL_BROWSE_FOLDER"), QString(),
                                       shown == OverwriteDirText() ? QString() : shown);
    if (pick.result != FolderPickResult::Picked) {
        ReportFolderPickFailure(this, pick.result);
        return;
    }
    destination_->addItem(QFile::decodeName(pick.folder.c_str()));
    destination_->setCurrentIndex(destination_->count() - 1);
}

void CGendrakeDlg::ShowThumbnails() { SetView(kViewThumbnailsCommand, MessageListView::Icon); }
void CGendrakeDlg::ShowLargeIcons() { SetView(kViewLargeIconsCommand, MessageListView::Icon); }
void CGendrakeDlg::ShowSmallIcons() { SetView(kViewSmallIconsCommand, MessageListView::SmallIcon); }
void CGendrakeDlg::ShowList() { SetView(kViewListCommand, MessageListView::List); }
void CGendrakeDlg::ShowDetails() { SetView(kViewDetailsCommand, MessageListView::Report); }

void CGendrakeDlg::SetView(int command, MessageListView view) {
    list_->SetViewMode(view);
    if (QAction* chosen = action(command)) chosen->setChecked(true);
}

// A language chosen there reaches the window through the language notice; Cancel changes
// nothing, so it re-texts nothing.
void CGendrakeDlg::ShowOptions() {
    ui::COptionsDlg dialog(this);
    dialog.exec();
}

void CGendrakeDlg::ShowPromotion() {
    if (promoOffer_) offers::ShowPromotionDialog(this, *promoOffer_);
}

}  // namespace shell
