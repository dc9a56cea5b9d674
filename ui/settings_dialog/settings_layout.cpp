#include "ui/settings_dialog/settings_layout.h"

#include <algorithm>

#include "ui/dpi/dpi_scale.h"

namespace ui {

using M = SettingsDialogMeasures;

SettingsRowCursor::SettingsRowCursor(SettingsRowLengths lengths) : lengths_(lengths) {
    x_ = Scale(M::kRowMargin);
    width_ = Scale(M::kContentWidth) - 2 * Scale(M::kRowMargin);
    y_ = Scale(M::kContentTop);
}

int SettingsRowCursor::Scale(int n) const { return ScaleForDpi(n, lengths_.dpi); }

QRect SettingsRowCursor::BeginCard() {
    savedX_ = x_;
    savedY_ = y_;
    savedWidth_ = width_;
    inCard_ = true;
    x_ += Scale(M::kCardInset);
    width_ -= 2 * Scale(M::kCardInset);
    y_ += Scale(M::kCardPad);
    const QRect header(x_, y_, width_, lengths_.fontHeight);
    y_ += lengths_.fontHeight + Scale(M::kRowGap);
    return header;
}

int SettingsRowCursor::RowHeightOfCombo() const {
    return std::max(Scale(M::kRowMinHeight), lengths_.editHeight + 4);
}

SettingsRowCursor::ComboRow SettingsRowCursor::AddComboRow(int labelTextWidth) {
    const int height = RowHeightOfCombo();
    const int labelWidth =
        std::min(std::max(labelTextWidth + 2 * 2, Scale(M::kLabelMinWidth)), width_ * 55 / 100);
    const int comboLeft = x_ + labelWidth + Scale(M::kRowGap);
    ComboRow row{QRect(x_, y_, labelWidth, height),
                 QRect(comboLeft, y_, x_ + width_ - comboLeft, height)};
    y_ += height + Scale(M::kRowGap);
    return row;
}

QRect SettingsRowCursor::AddSwitchRow(int preferredHeight) {
    const int height =
        std::max({Scale(M::kRowMinHeight), lengths_.editHeight + 4, preferredHeight});
    const QRect row(x_, y_, width_, height);
    y_ += height + Scale(M::kRowGap);
    return row;
}

void SettingsRowCursor::EndCard() {
    if (!inCard_) return;
    y_ = y_ - Scale(M::kRowGap) + Scale(M::kCardPad);
    cards_.push_back(QRect(QPoint(savedX_, savedY_), QPoint(savedX_ + savedWidth_ - 1, y_ - 1)));
    x_ = savedX_;
    width_ = savedWidth_;
    inCard_ = false;
    y_ += Scale(M::kCardPad);
}

int SettingsRowCursor::ContentHeight() const {
    return y_ + Scale(M::kContentTop) - Scale(M::kCardPad);
}

SettingsWindowSize FitSettingsWindow(int contentHeight, int workAreaHeight, int nonClientHeight,
                                     int scrollBarWidth, int dpi) {
    const int bar = ScaleForDpi(M::kBarHeight, dpi);
    const int wanted = contentHeight + bar;
    const int available = workAreaHeight - nonClientHeight - ScaleForDpi(M::kScreenMargin, dpi);
    SettingsWindowSize size;
    size.scrolls = available > ScaleForDpi(M::kMinAvailableHeight, dpi) && available < wanted;
    size.clientHeight = size.scrolls ? available : wanted;
    size.clientWidth = ScaleForDpi(M::kContentWidth, dpi) + (size.scrolls ? scrollBarWidth : 0);
    size.viewportHeight = size.clientHeight - bar;
    return size;
}

SettingsButtonBar LayoutSettingsButtonBar(int clientWidth, int clientHeight, int barTop,
                                          int applyPreferredWidth, int cancelPreferredWidth,
                                          int resetTextWidth, int dpi) {
    const auto s = [dpi](int n) { return ScaleForDpi(n, dpi); };
    const int height = s(M::kButtonHeight);
    const int top = std::max(barTop, barTop + (clientHeight - barTop - height) / 2);
    SettingsButtonBar bar;
    const int applyWidth = std::max(applyPreferredWidth, s(M::kApplyMinWidth));
    bar.apply = QRect(clientWidth - s(M::kBarEdge) - applyWidth, top, applyWidth, height);
    const int cancelWidth = std::max(cancelPreferredWidth, s(M::kCancelMinWidth));
    bar.cancel = QRect(bar.apply.left() - s(M::kButtonGap) - cancelWidth, top, cancelWidth, height);
    const int resetLeft = s(M::kBarEdge);
    int resetWidth = std::max(resetTextWidth + 2 * 2, s(M::kResetMinWidth));
    resetWidth = std::min(resetWidth, bar.cancel.left() - s(M::kButtonGap) - resetLeft);
    resetWidth = std::max(resetWidth, s(M::kResetLeastWidth));
    bar.reset = QRect(resetLeft, top, resetWidth, height);
    return bar;
}

int ScrollToShowFocus(int position, int top, int bottom, int viewportHeight, int margin) {
    if (bottom + margin > viewportHeight) return position + bottom + margin - viewportHeight;
    if (top - margin < 0) return position + top - margin;
    return position;
}

int WheelLinesPerNotch(int systemLines) {
    return systemLines == 0 || systemLines > 20 ? 3 : systemLines;
}

int WheelScrollDistance(int angleDelta, int& remainder, int lineHeight, int systemLines) {
    constexpr int kNotch = 120;
    const int total = remainder + angleDelta;
    const int notches = total / kNotch;
    remainder = total - notches * kNotch;
    // The wheel turned away from the user (a positive delta) scrolls towards the content's top.
    return -lineHeight * notches * WheelLinesPerNotch(systemLines);
}

}  // namespace ui
