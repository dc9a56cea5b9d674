// Building the main window's controls and menus, and wiring their signals.

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include "app/gui/help_menu.h"
#include "shell/gui/main_window.h"
#include "shell/gui/main_window_shared.h"
#include "shell/gui/main_window_status_line.h"
#include "shell/gui/main_window_surface.h"
#include "shell/gui/message_list.h"
#include "shell/gui/wait_window.h"
#include "ui/controls/push_button.h"
#include "ui/controls/switch.h"
#include "ui/controls/title_block.h"
#include "ui/convert_page/convert_page.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/texts/language_events.h"

namespace shell {
namespace {

using main_window_shared::kLayoutDpi;

// The title block takes this as its id in BuildControls; the tool buttons beside it use their
// command numbers instead.
constexpr int kTitleBlockId = 32272;
using main_window_shared::kStartGlyph;

// A button runs its command's action, so that it does what the menu item does.
void TriggerOnClick(QAbstractButton* button, QAction* action) {
    // A disabled QAction ignores trigger(), so a click does nothing while the command is off, even
    // if the button itself still looks enabled.
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

}  // namespace

// Makes the controls without placing them; PlaceControls gives them their rectangles later. The
// window's actions must exist before this runs, because the buttons are connected to them here.
// The surface comes first, being the parent of the controls made after it.
void CGendrakeDlg::BuildControls() {
    surface_ = new ShellSurface(geometry_, this);
    setCentralWidget(surface_);

    title_ = new ui::CUiTitleBlock(surface_, kTitleBlockId);
    const struct {
        int command;
        int style;
        int icon;
    } tools[] = {{kAddFilesCommand, 1, 1},
                 {kAddFolderCommand, 0, 2},
                 {kRemoveSelectedCommand, 0, 3},
                 {kRemoveAllCommand, 2, 0}};
    // The command number is also the key in tools_. PlaceControls and SetTabOrder look the buttons
    // up by it and use the pointers unchecked, so a command dropped from this table must go from
    // there too.
    for (const auto& tool : tools) {
        auto* button = new ui::CUiPushButton(surface_, tool.command, tool.style, tool.icon);
        tools_[tool.command] = button;
        TriggerOnClick(button, action(tool.command));
    }
    // A new list has nothing to remove. Button and action keep separate enabled states, so
    // BuildMenus turns the two actions off as well.
    tools_[kRemoveSelectedCommand]->setEnabled(false);
    tools_[kRemoveAllCommand]->setEnabled(false);

    list_ = new MessageList(surface_);
    previewPlaceholder_ = new QWidget(surface_);
    // A child that is not hidden explicitly appears together with its parent.
    previewPlaceholder_->hide();

    BuildSettingsPage();

    destinationLabel_ = new QLabel(surface_);
    destinationLabel_->setFont(ui::UiFontForDpi(1, kLayoutDpi));
    destination_ = new QComboBox(surface_);
    destination_->setEditable(true);
    // Enter in the box does not add the typed text as an entry. StartOrStop reads currentText(),
    // so a typed folder counts without being in the list.
    destination_->setInsertPolicy(QComboBox::NoInsert);
    destination_->setMaxVisibleItems(10);
    // With a buddy set, a mnemonic in the label's text moves the focus to the box.
    destinationLabel_->setBuddy(destination_);
    browse_ = new ui::CUiPushButton(surface_, kBrowseCommand, 0, 16, "SHELL_BROWSE_FOLDER");
    browse_->setObjectName(QStringLiteral("browse"));
    keepStructure_ = new ui::CUiSwitch(surface_, kStructureControl);
    keepStructure_->SetTrackOnLeft(true);
    start_ = new ui::CUiPushButton(surface_, kStartCommand, 3, kStartGlyph);
    // The font is copied, changed and set back, so that family and size stay as the button chose
    // them.
    QFont bold = start_->font();
    bold.setBold(true);
    start_->setFont(bold);
    optionsButton_ = new ui::CUiPushButton(surface_, kOptionsCommand, 0, 8);
    optionsButton_->setObjectName(QStringLiteral("options"));
    promotion_ = new QPushButton(surface_);
    promotion_->hide();
    status_ = new StatusLine(surface_);
    progress_ = new QProgressBar(surface_);
    progress_->setTextVisible(false);
    // PlaceControls asks isVisibleTo() whether the bar is wanted. Without this hide the answer
    // would be yes before any run.
    progress_->hide();

    TriggerOnClick(optionsButton_, action(kOptionsCommand));
    TriggerOnClick(browse_, action(kBrowseCommand));
    TriggerOnClick(start_, action(kStartCommand));
    TriggerOnClick(promotion_, action(kPromotionCommand));

    wait_ = new WaitWindow(this);
    wait_->hide();
}

// Menus start with empty titles, and menus_ keeps them in the order of MainMenuBar(). An item
// whose command has no action is left out.
void CGendrakeDlg::BuildMenus() {
    for (const MenuSpec& menuSpec : MainMenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString());
        menus_.push_back(menu);
        for (const MenuItemSpec& item : menuSpec.items) {
            if (item.IsSeparator()) {
                menu->addSeparator();
            } else if (QAction* itemAction = action(item.command)) {
                menu->addAction(itemAction);
            }
        }
    }
    // The help menu makes this action itself, so it is bound here to the commands marked
    // madeByHelpMenu. A null result binds nothing.
    if (QAction* updates = app::AddHelpMenuItems(menuBar(), texts_)) {
        for (const CommandAction& command : CommandActions()) {
            if (command.madeByHelpMenu) BindAction(updates, command);
        }
    }
    // Without a menu font, the bar and its menus keep the one they have.
    if (const std::optional<QFont> font = app::CreateUiFont(false, app::UiFontKind::Menu)) {
        menuBar()->setFont(*font);
        for (QMenu* menu : menus_) menu->setFont(*font);
    }
    // An action group is exclusive by default: checking one view unchecks the one before it.
    auto* views = new QActionGroup(this);
    for (int command : {kViewThumbnailsCommand, kViewLargeIconsCommand, kViewSmallIconsCommand,
                        kViewListCommand, kViewDetailsCommand}) {
        if (QAction* view = action(command)) {
            view->setCheckable(true);
            views->addAction(view);
        }
    }
    if (QAction* remove = action(kRemoveSelectedCommand)) remove->setEnabled(false);
    if (QAction* clear = action(kRemoveAllCommand)) clear->setEnabled(false);
}

// Needs list_, so it runs after BuildControls. A list shortcut works while the list or a child of
// it has the focus; the same key pressed in the destination box is left to the box.
void CGendrakeDlg::BuildShortcuts() {
    for (const CommandAction& command : CommandActions()) {
        if (command.scope == ShortcutScope::None) continue;
        QWidget* scope = this;
        if (command.scope == ShortcutScope::MessageList) scope = list_;
        auto* shortcut = new QShortcut(command.shortcut, scope);
        shortcut->setContext(command.scope == ShortcutScope::MessageList
                                 ? Qt::WidgetWithChildrenShortcut
                                 : Qt::WindowShortcut);
        // Going through the action means that a disabled command ignores its key too. A command
        // without an action calls its handler directly, with no such check.
        if (QAction* bound = action(command.command)) {
            connect(shortcut, &QShortcut::activated, bound, &QAction::trigger);
        } else {
            connect(shortcut, &QShortcut::activated, this, command.handler);
        }
    }
}

// Runs after BuildControls, which makes the surface, list, convert page and wait window used as
// senders. Passing the window as context ends the connections to the language events and the
// application when the window is destroyed.
void CGendrakeDlg::ConnectSignals() {
    connect(surface_, &ShellSurface::resized, this, [this] { Relayout(); });
    connect(surface_, &ShellSurface::splitterDragged, this, &CGendrakeDlg::OnSplitterDragged);
    // Dragging changes the height in the settings record; saving waits for the release, so one
    // drag does not save at every mouse move.
    connect(surface_, &ShellSurface::splitterReleased, this, [this] {
        SaveWindowSettings();
        Relayout();
    });
    connect(list_, &MessageList::selectionChanged, this, &CGendrakeDlg::OnSelectionChanged);
    connect(list_, &MessageList::emptyChanged, this, &CGendrakeDlg::OnListEmpty);
    connect(list_, &MessageList::addFilesRequested, action(kAddFilesCommand), &QAction::trigger);
    connect(list_, &MessageList::addFolderRequested, action(kAddFolderCommand), &QAction::trigger);
    connect(convertPage_, &ui::CPageConvert::RenameRequested, this,
            &CGendrakeDlg::ShowRenameDialog);
    // A page that asks for more room (More options) grows the window, within the work area; it
    // scrolls only in what is left.
    connect(convertPage_, &ui::CPageConvert::PreferredHeightChanged, this, [this] {
        // Before the first show the window has not had its initial fit, so the page is just laid
        // out again; showEvent does the fitting.
        if (initialSized_) {
            FitToScreen(false);
        } else {
            Relayout();
        }
    });
    connect(&ui::LanguageEvents(), &ui::UiLanguageEvents::languageChanged, this,
            [this] { ApplyUiTexts(); });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { KeepFocusInView(now); });
    // intake_ is read when the signal arrives, so it need not exist yet when this connection is
    // made.
    connect(wait_, &WaitWindow::cancelRequested, this, [this] { intake_->CancelScans(); });
}

}  // namespace shell
