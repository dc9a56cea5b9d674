// The main window's settings page: the convert page in its scrolling panel, the page's options
// saved shortly after the last change, the rename dialog, and saving the window's settings.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "app/gui/qt_text.h"
#include "app/settings/settings_load_save.h"
#include "shell/gui/main_window.h"
#include "shell/gui/main_window_shared.h"
#include "shell/gui/main_window_surface.h"
#include "shell/gui/rename_dialog.h"
#include "shell/layout/settings_scroll.h"
#include "ui/convert_page/convert_page.h"
#include "ui/dpi/scroll_steps.h"
#include "ui/dpi/ui_fonts.h"

namespace shell {
namespace {

using main_window_shared::kLayoutDpi;
using main_window_shared::Place;
using main_window_shared::S;

constexpr int kPageSaveDelayMs = 500;

// The line height the page scrolls by.
int LineHeight() { return ui::UiRowHeight(kLayoutDpi); }

}  // namespace

void CGendrakeDlg::BuildSettingsPage() {
    settingsArea_ = new QScrollArea(surface_);
    settingsArea_->setFrameShape(QFrame::NoFrame);
    settingsArea_->setWidgetResizable(true);
    settingsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel itself is no stop of Tab: the page's controls are, and it scrolls to the focused.
    settingsArea_->setFocusPolicy(Qt::NoFocus);
    // Every option the user changes on the page is stored in the record at once and saved
    // shortly after, so typing a name writes the settings file once, not at every key.
    pageSave_ = new QTimer(this);
    pageSave_->setSingleShot(true);
    pageSave_->setInterval(kPageSaveDelayMs);
    connect(pageSave_, &QTimer::timeout, this, [this] { SaveWindowSettings(); });
    convertPage_ = new ui::CPageConvert(settingsArea_, settings_, [this] { pageSave_->start(); });
    settingsArea_->setWidget(convertPage_);
    settingsArea_->viewport()->setAutoFillBackground(false);
    convertPage_->setAutoFillBackground(false);
    // The wheel scrolls by the page's own steps, not by Qt's.
    settingsArea_->viewport()->installEventFilter(this);
}

void CGendrakeDlg::PlaceSettingsArea(const Rect& panel) {
    Place(settingsArea_, panel);
    // A page taller than the panel scrolls: it keeps the panel's width less the scroll bar and
    // its gap, and its whole height.
    const SettingsScrollPlacement scroll = PlaceSettingsPage(
        panel, [this](int width) { return convertPage_->GetPreferredHeight(width); }, 0,
        kLayoutDpi);
    convertPage_->setMinimumHeight(scroll.contentHeight);
    settingsArea_->setVerticalScrollBarPolicy(scroll.contentHeight > 0 ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
    QScrollBar* bar = settingsArea_->verticalScrollBar();
    bar->setSingleStep(ui::ScrollLineStep(LineHeight()));
    bar->setPageStep(ScrollPageStep(panel.Height(), LineHeight()));
}

void CGendrakeDlg::KeepFocusInView(QWidget* focused) {
    // The focused control of the settings page stays in view, with a margin.
    if (focused == nullptr || !convertPage_->isAncestorOf(focused)) return;
    const int top = focused->mapTo(convertPage_, QPoint(0, 0)).y();
    QScrollBar* bar = settingsArea_->verticalScrollBar();
    bar->setValue(OffsetToShow(top, top + focused->height(), settingsArea_->viewport()->height(),
                               bar->value(), S(8), bar->maximum()));
}

bool CGendrakeDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && settingsArea_ != nullptr &&
        watched == settingsArea_->viewport()) {
        QScrollBar* bar = settingsArea_->verticalScrollBar();
        if (bar->maximum() > 0) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const int lines = WheelScrollLines(true, QApplication::wheelScrollLines());
            bar->setValue(bar->value() +
                          WheelOffsetChange(LineHeight(), lines, wheel->angleDelta().y()));
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CGendrakeDlg::ShowRenameDialog() {
    RenameDialog dialog(settings_, this);
    if (dialog.exec() == QDialog::Accepted) SaveWindowSettings();
}

void CGendrakeDlg::StoreWindowSettings() {
    pageSave_->stop();  // the page's changes go with them
    app::SetMainWindowSettings(settings_, store_, app::ToU16String(destination_->currentText()),
                               app::ToU16String(OverwriteDirText()));
}

void CGendrakeDlg::SaveWindowSettings() {
    // The window's values go into the store; the settings' one save writes them with the rest.
    StoreWindowSettings();
    if (options_.saveSettings) options_.saveSettings();
}

}  // namespace shell
