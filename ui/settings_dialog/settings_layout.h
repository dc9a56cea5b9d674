#pragma once

// The arithmetic of the settings dialog: where the row builders put rows and cards, how large the
// window gets within the work area, where the button bar's buttons go, and how far the content
// scrolls. Every length is in pixels; the caller scales the design lengths for the window's DPI.

#include <QRect>

#include <vector>

namespace ui {

// Design lengths at 96 DPI.
struct SettingsDialogMeasures {
    static constexpr int kContentWidth = 560;
    static constexpr int kRowMargin = 20;
    static constexpr int kContentTop = 18;
    static constexpr int kCardInset = 16;
    static constexpr int kCardPad = 14;
    static constexpr int kRowGap = 12;
    static constexpr int kRowMinHeight = 32;
    static constexpr int kLabelMinWidth = 150;
    static constexpr int kBarHeight = 64;
    static constexpr int kScreenMargin = 24;
    static constexpr int kMinAvailableHeight = 240;
    static constexpr int kButtonHeight = 36;
    static constexpr int kApplyMinWidth = 84;
    static constexpr int kCancelMinWidth = 76;
    static constexpr int kResetMinWidth = 40;
    static constexpr int kResetLeastWidth = 16;
    static constexpr int kBarEdge = 20;
    static constexpr int kButtonGap = 8;
    static constexpr int kFocusMargin = 14;
    static constexpr int kCardRadius = 10;
};

// The lengths the row cursor works with, already scaled for the window's DPI.
struct SettingsRowLengths {
    int dpi = 96;
    int fontHeight = 17;  // one row of the normal UI font
    int editHeight = 25;  // a one-line input control
};

// The row cursor of the builders: rows are stacked from the top of the content, cards enclose
// the rows between BeginCard and EndCard.
class SettingsRowCursor {
public:
    explicit SettingsRowCursor(SettingsRowLengths lengths);

    // The card's header line; the cursor moves below it.
    QRect BeginCard();
    struct ComboRow {
        QRect label;
        QRect combo;  // the full row height; the combo box is centred in it
    };
    ComboRow AddComboRow(int labelTextWidth);
    // A row as high as the larger of the minimum and the control's height for the row width.
    QRect AddSwitchRow(int preferredHeight);
    void EndCard();

    int RowWidth() const { return width_; }
    int RowHeightOfCombo() const;
    const std::vector<QRect>& Cards() const { return cards_; }
    // The height of everything built so far, with the bottom margin.
    int ContentHeight() const;

private:
    int Scale(int n) const;

    SettingsRowLengths lengths_;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    bool inCard_ = false;
    int savedX_ = 0;
    int savedY_ = 0;
    int savedWidth_ = 0;
    std::vector<QRect> cards_;
};

// The window's client size for its content. `available` is the work-area height less the frame
// and the screen margin; the content scrolls only where that is above the least height and
// below what the content wants.
struct SettingsWindowSize {
    int clientWidth = 0;
    int clientHeight = 0;
    int viewportHeight = 0;  // also the top of the button bar
    bool scrolls = false;
};
SettingsWindowSize FitSettingsWindow(int contentHeight, int workAreaHeight, int nonClientHeight,
                                     int scrollBarWidth, int dpi);

struct SettingsButtonBar {
    QRect reset;
    QRect cancel;
    QRect apply;
};
SettingsButtonBar LayoutSettingsButtonBar(int clientWidth, int clientHeight, int barTop,
                                          int applyPreferredWidth, int cancelPreferredWidth,
                                          int resetTextWidth, int dpi);

// The scroll position that shows the focused control (top and bottom in viewport coordinates)
// with the margin; the position unchanged when it is already shown.
int ScrollToShowFocus(int position, int top, int bottom, int viewportHeight, int margin);

// The lines one wheel notch scrolls: the system's setting, 3 when it is 0 or above 20.
int WheelLinesPerNotch(int systemLines);

// The distance a wheel turn scrolls the content (positive: towards its end). Turns smaller
// than a notch, as fine-grained wheels send them, add up in `remainder` until they make one.
int WheelScrollDistance(int angleDelta, int& remainder, int lineHeight, int systemLines);

}  // namespace ui
