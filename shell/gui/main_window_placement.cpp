// Placing the main window's controls in the shell layout's rectangles, the splitter drag, the
// tab order, and the window's size on its screen.

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include "app/settings/settings_record.h"
#include "shell/batch_runner.h"
#include "shell/gui/main_window.h"
#include "shell/gui/main_window_shared.h"
#include "shell/gui/main_window_status_line.h"
#include "shell/gui/main_window_surface.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "shell/layout/main_window_geometry.h"
#include "ui/controls/push_button.h"
#include "ui/controls/switch.h"
#include "ui/controls/title_block.h"
#include "ui/convert_page/convert_page.h"

namespace shell {
namespace {

using main_window_shared::kClearGlyph;
using main_window_shared::kLayoutDpi;
using main_window_shared::Place;
using main_window_shared::S;
using main_window_shared::ToQRect;

}  // namespace

// The entry point for a new layout. Placing controls can resize the surface, whose resized signal
// calls this again; layoutBusy_ drops that nested call, so it does not recurse. A minimized window
// is skipped, and changeEvent lays it out once it is restored.
void CGendrakeDlg::Relayout() {
    if (!layoutReady_ || layoutBusy_ || isMinimized()) return;
    layoutBusy_ = true;
    PlaceControls();
    layoutBusy_ = false;
}

// Works in a fixed order: measure the controls, compute the layout from those measures, place the
// controls, then colour them by where they ended up. Call it through Relayout, which holds the
// guard against re-entry.
void CGendrakeDlg::PlaceControls() {
    const ShellConfig& config = geometry_.Config();
    const int dpi = kLayoutDpi;
    const bool listEmpty = list_->model().IsEmpty();

    // Measures at compact level 0.
    for (const auto& [command, button] : tools_) button->SetIconOnly(false);
    // Icon and text go back to the full form before measuring. Otherwise the widths of the last
    // pass's icon-only buttons would be measured, and the row could stay compact after the window
    // grew.
    tools_[kRemoveAllCommand]->SetIcon(0);
    ToolRowInput row;
    row.hasTitleKey = !config.listTitleKey.empty();
    row.titleWantedWidth = title_->PreferredWidth();
    row.buttonWidths = {tools_[kAddFilesCommand]->PreferredWidth(),
                        tools_[kAddFolderCommand]->PreferredWidth(),
                        tools_[kRemoveSelectedCommand]->PreferredWidth(),
                        tools_[kRemoveAllCommand]->PreferredWidth()};
    row.toolButtonsHidden = listEmpty;
    // The height of the convert page depends on its width, so it is asked for at the width the
    // side card leaves: a sideWidth of 320 gives S(296).
    const int pageWidth = S(config.sideWidth - 24);
    const int settingsHeight = convertPage_->GetPreferredHeight(pageWidth);
    measures_ =
        MakeShellMeasures(std::max(settingsHeight, 0), ToolRowWidth(MeasureToolRow(row, dpi, true)),
                          settings_.ui_mail_preview_h, listEmpty, previewUnavailable(), dpi);
    // The minimum is set before the layout is computed: a surface smaller than it is enlarged at
    // once, and ComputeLayout below then reads the new size.
    const Size minimum = geometry_.MinimumClientSize(dpi, measures_, false);
    surface_->setMinimumSize(minimum.width, minimum.height);

    const ShellLayout& layout =
        geometry_.ComputeLayout({0, 0, surface_->width(), surface_->height()}, dpi, measures_);

    // Tool row.
    const ToolRowPlacement tools =
        PlaceToolRow(layout.listHeader, row, title_->GetPreferredHeight(), dpi);
    compactLevel_ = tools.compactLevel;
    Place(title_, tools.titleBlock, row.hasTitleKey);
    // Same order as row.buttonWidths above, since tools.buttons[i] is the place of commands[i].
    // Reorder both together.
    const int commands[] = {kAddFilesCommand, kAddFolderCommand, kRemoveSelectedCommand,
                            kRemoveAllCommand};
    for (int i = 0; i < 4; ++i) {
        ui::CUiPushButton* button = tools_[commands[i]];
        button->SetIconOnly(!ToolButtonShowsText(commands[i], compactLevel_));
        // Clear has no glyph of its own; as a square it takes the clear mark, so that it does
        // not stand empty.
        if (commands[i] == kRemoveAllCommand) button->SetIcon(compactLevel_ > 0 ? kClearGlyph : 0);
        Place(button, tools.buttons[i], !listEmpty);
    }

    Place(list_, layout.listPane);
    previewPlaceholder_->setGeometry(ToQRect(layout.previewPane));
    PlaceSettingsArea(layout.optionsPane);

    // Bottom bar.
    BottomBarInput bar;
    bar.labelWidth = MeasuredLabelWidth(
        destinationLabel_->fontMetrics().horizontalAdvance(destinationLabel_->text()), dpi);
    bar.switchSize = {keepStructure_->PreferredWidth(), keepStructure_->GetPreferredHeight()};
    bar.showSwitch = config.showOutputSwitch;
    bar.optionsWidth = optionsButton_->PreferredWidth();
    bar.destinationBoxHeight = destination_->sizeHint().height();
    // Without an offer no promotion size is passed on, and the button is placed as not shown
    // further down.
    if (promoOffer_) {
        const QSize hint = promotion_->sizeHint();
        bar.promotion = Size{hint.width(), hint.height()};
    }
    const BottomBarPlacement placed =
        PlaceBottomBar(layout.outputBlock, layout.actionButton, bar, dpi);
    geometry_.SetBadge(placed.badge, config.outputStepNumber);
    Place(destinationLabel_, placed.label);
    Place(destination_, placed.destinationBox);
    Place(browse_, placed.browse);
    Place(keepStructure_, placed.structureSwitch, bar.showSwitch);
    Place(start_, placed.start);
    Place(optionsButton_, placed.options);
    Place(promotion_, placed.promotion, promoOffer_ != nullptr);

    const StatusAreaPlacement statusArea = PlaceStatusArea(layout.actionFooter, dpi);
    Place(status_, statusArea.statusLine);
    // isVisibleTo() tells whether the bar is wanted even while the window itself is not on screen,
    // where isVisible() would say no. An empty rectangle hides the bar below; during a run the
    // second test brings it back as soon as there is room again.
    const bool progressShown = progress_->isVisibleTo(surface_) || (runner_ && runner_->running());
    progress_->setGeometry(ToQRect(statusArea.progressBar));
    progress_->setVisible(progressShown && !statusArea.progressBar.IsEmpty());

    PlacePreview(layout.previewPane);

    // Every own control takes the background at its centre.
    const auto background = [this](QWidget* widget) {
        return surface_->BackgroundAt(widget->geometry().center());
    };
    // Has to follow the placing, because the colour is looked up at the widget's centre. A button
    // at x 100, y 10 of 80 by 24 pixels asks for the point (139, 21).
    title_->SetBackgroundColor(background(title_));
    for (const auto& [command, button] : tools_) button->SetBackgroundColor(background(button));
    for (ui::CUiPushButton* button : {browse_, start_, optionsButton_}) {
        button->SetBackgroundColor(background(button));
    }
    keepStructure_->SetBackgroundColor(background(keepStructure_));
    surface_->update();
}

// Turns the mouse position into a preview height, stores it and lays out again. Without a preview
// pane there is nothing to size, and the drag is ignored.
void CGendrakeDlg::OnSplitterDragged(int mouseY, int pressOffset) {
    const ShellLayout& layout = geometry_.Layout();
    if (layout.previewPane.IsEmpty()) return;
    const int height =
        DraggedPreviewHeight(layout.splitterBar, layout.previewPane, pressOffset, mouseY);
    settings_.ui_mail_preview_h = StoredPreviewHeight(height, kLayoutDpi);
    // PlaceControls reads the height from the settings record, so it is stored before this call.
    // If the drag asks for 500 and the layout allows 380, the record ends up with the value for
    // 380, which is what the release saves.
    Relayout();
    // What the layout made of it (the shell clamps the height).
    settings_.ui_mail_preview_h =
        StoredPreviewHeight(geometry_.Layout().previewPane.Height(), kLayoutDpi);
}

// Chains the twelve widgets with eleven calls, front to back. Each call puts the second widget
// after the first, so another order of calls would break links already made. The controls must
// exist by now.
void CGendrakeDlg::SetTabOrder() {
    std::vector<QWidget*> order = {tools_[kAddFilesCommand],
                                   tools_[kAddFolderCommand],
                                   tools_[kRemoveSelectedCommand],
                                   tools_[kRemoveAllCommand],
                                   list_,
                                   settingsArea_,
                                   destination_,
                                   browse_,
                                   keepStructure_,
                                   start_,
                                   optionsButton_,
                                   promotion_};
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// Resizes and moves the window so that its frame fits the work area of its screen. The layout runs
// first, because the sizes below come from measures_, which it refreshes. Minimized and maximized
// windows keep the size the window system gave them.
void CGendrakeDlg::FitToScreen(bool initial) {
    if (isMinimized() || isMaximized() || !layoutReady_) return;
    Relayout();
    QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    // What lies around the surface: window borders, title bar and menu bar. A frame of 1016 by 700
    // around a surface of 1000 by 640 gives 16 and 60, so a minimum surface width of 900 means a
    // frame of 916.
    const int extraWidth = frame.width() - surface_->width();
    const int extraHeight = frame.height() - surface_->height();
    const Size minimum = geometry_.MinimumClientSize(kLayoutDpi, measures_, false);
    const Size preferred = geometry_.MinimumClientSize(kLayoutDpi, measures_, true);
    const QRect work = screen->availableGeometry();
    // QRect::right() and bottom() name the last pixel inside, while Rect ends one past it. A frame
    // at left 100 with width 800 has right() 899 and is passed as 900.
    const Rect fitted = FitWindowRect(
        {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1},
        {minimum.width + extraWidth, minimum.height + extraHeight},
        Size{preferred.width + extraWidth, preferred.height + extraHeight},
        {work.left(), work.top(), work.right() + 1, work.bottom() + 1}, initial, false);
    // resize() takes the size without the frame, so the change of the frame is applied to the
    // client size: client 1000, frame 1016 and fitted 900 give 884. move() below takes the frame's
    // corner, so the fitted position is used as it is.
    if (fitted.Width() != frame.width() || fitted.Height() != frame.height()) {
        resize(client.width() + fitted.Width() - frame.width(),
               client.height() + fitted.Height() - frame.height());
    }
    if (fitted.left != frame.left() || fitted.top != frame.top()) move(fitted.left, fitted.top);
}

void CGendrakeDlg::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again after each hide, but the first fit and the screen connection must
    // happen once. The flag is set after the fit, so a page height change during it does not start
    // a second one.
    if (!initialSized_) {
        FitToScreen(true);
        initialSized_ = true;
        // Lays out once more for the size the fit left, and also when the fit returned early.
        Relayout();
        // A screen or DPI change lays the window out again.
        if (QWindow* window = windowHandle()) {
            // The window handle exists by the time the window is shown. After a move to another
            // screen, the DPI watch has to follow to that screen.
            connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
                WatchScreen(screen);
                Relayout();
            });
            WatchScreen(window->screen());
        }
    }
}

// Keeps one DPI connection at a time. The old one is cut first, so a screen the window has left no
// longer causes layouts; a null screen leaves none.
void CGendrakeDlg::WatchScreen(QScreen* screen) {
    disconnect(dpiWatch_);
    if (screen != nullptr) {
        dpiWatch_ =
            connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { Relayout(); });
    }
}

void CGendrakeDlg::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Qt sends this event after the state has changed, so isMinimized() already gives the new
    // state. Restoring the window makes up for the layouts Relayout skipped while it was
    // minimized.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) Relayout();
}

}  // namespace shell
