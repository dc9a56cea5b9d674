/*
 * Paints a checkable button as a switch and tells layouts how large it wants to be. The arithmetic
 * lives in the switch_look functions; the code here supplies DPI, fonts, measured text and button
 * state, and draws the result. Measuring and painting both take font 0 at the widget's current
 * DPI, so the sizes asked for match what is drawn.
 */
#include "ui/controls/switch.h"

#include <QFontMetrics>
#include <QPainter>

#include <climits>

#include "ui/controls/control_id.h"
#include "ui/controls/keyboard_cues.h"
#include "ui/controls/own_control_measures.h"
#include "ui/controls/switch_look.h"
#include "ui/dpi/control_measures.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/primitives.h"
#include "ui/paint/smooth_round_rect.h"

namespace ui {

CUiSwitch::CUiSwitch(QWidget* parent, int id) : CUiDrawnButton(parent) {
    SetControlId(this, id);
    // QAbstractButton is not checkable by default; without this a click would not change
    // isChecked() and the knob would stay put.
    setCheckable(true);
    setFont(UiFontForDpi(0, WindowDpi(parent)));
}

void CUiSwitch::SetTrackOnLeft(bool onLeft) {
    // A repaint is enough, since the preferred sizes do not depend on the side of the track.
    trackOnLeft_ = onLeft;
    update();
}

void CUiSwitch::SetAllowTwoLines(bool allow) {
    allowTwoLines_ = allow;
    updateGeometry();
    update();
}

int CUiSwitch::TextFlags() const {
    return ShowsMnemonics(*this) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
}

int CUiSwitch::GetPreferredHeight() const {
    const int dpi = WindowDpi(this);
    return SwitchPreferredHeight(UiRowHeight(dpi), dpi);
}

int CUiSwitch::GetPreferredHeightForWidth(int width) const {
    const int dpi = WindowDpi(this);
    // Stays 0 when there is nothing to wrap or no room for it; the one-line height then wins. With
    // a UI row of 24 at 96 DPI, one line asks for 28, and a caption wrapped to 34 asks for 38.
    int wrapped = 0;
    const int wrapWidth = SwitchWrapWidth(width, dpi);
    if (allowTwoLines_ && !text().isEmpty() && wrapWidth > 0) {
        const QFontMetrics metrics(UiFontForDpi(0, dpi));
        wrapped = metrics
                      .boundingRect(QRect(0, 0, wrapWidth, INT_MAX), Qt::TextWordWrap | TextFlags(),
                                    text())
                      .height();
    }
    return SwitchPreferredHeightForWidth(UiRowHeight(dpi), dpi, allowTwoLines_, !text().isEmpty(),
                                         width, wrapped);
}

int CUiSwitch::PreferredWidth() const {
    const int dpi = WindowDpi(this);
    const bool hasCaption = !text().isEmpty();
    const int captionWidth =
        hasCaption ? MeasureTextWidth(text(), UiFontForDpi(0, dpi), Qt::TextShowMnemonic) : 0;
    return SwitchPreferredWidth(captionWidth, hasCaption, dpi);
}

QSize CUiSwitch::sizeHint() const { return {PreferredWidth(), GetPreferredHeight()}; }

void CUiSwitch::PaintButton(QPainter& painter, const QRect& rect) {
    const UiPalette p = CurrentUiPalette();
    const int dpi = WindowDpi(this);
    const bool checked = isChecked(), enabled = isEnabled(), pressed = isDown();
    painter.fillRect(rect, p.HighContrast ? p.Window : BackgroundColor());

    const SwitchGeometry g = ComputeSwitchGeometry(rect, dpi, trackOnLeft_, checked, pressed);
    const SwitchColours c = ResolveSwitchColours(checked, enabled, Hot(), pressed, p);
    FillSmoothRoundRect(painter, g.track, c.trackFill, c.trackBorder, g.track.height() / 2, 1);
    FillSmoothRoundRect(painter, g.knob, c.knob, QColor(), ScaleForDpi(12, dpi) / 2, 0);

    const bool focusShown = ShowsFocusCue(*this);
    if (text().isEmpty()) {
        // The track lies one pixel from the edge and the frame grows by two, so it is cut to the
        // button.
        if (focusShown) DrawPlainFocusRect(painter, g.track.adjusted(-2, -2, 2, 2) & rect);
        return;
    }
    const QFont font = UiFontForDpi(0, dpi);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(c.caption);
    QRect caption = g.caption;
    int flags = TextFlags() | Qt::AlignLeft;
    bool wrapped = false;
    if (allowTwoLines_ && caption.width() > 0) {
        // The height is unlimited so that the full wrapped text is measured. Starting at y 0 keeps
        // the rectangle's bottom within an int.
        const int measured = metrics
                                 .boundingRect(QRect(0, 0, caption.width(), INT_MAX),
                                               Qt::TextWordWrap | flags, text())
                                 .height();
        if (SwitchDrawsWrapped(true, measured, UiRowHeight(dpi), caption.width())) {
            const int h = std::min(measured, rect.height());
            // setTop() keeps the bottom edge and so changes the height; setHeight() must come
            // after it. A text of 34 in a button of 50 starts 8 down, and one taller than the
            // button starts at its top.
            caption.setTop(rect.top() + (rect.height() - h) / 2);
            caption.setHeight(h);
            wrapped = true;
        }
    }
    if (wrapped) {
        painter.drawText(caption, flags | Qt::AlignTop | Qt::TextWordWrap, text());
    } else {
        painter.drawText(
            caption, flags | Qt::AlignVCenter | Qt::TextSingleLine,
            metrics.elidedText(text(), Qt::ElideRight, caption.width(), Qt::TextShowMnemonic));
    }
    if (!focusShown) return;
    // The frame follows the text rather than the caption's whole room. The text is measured uncut,
    // so the right edge is limited to the caption: with room from 53 to 200, a text 220 wide gets
    // a frame ending at 200 before the margin is added.
    const QRect measured =
        metrics.boundingRect(QRect(caption.left(), 0, std::max(1, caption.width()), INT_MAX),
                             flags | (wrapped ? Qt::TextWordWrap : Qt::TextSingleLine), text());
    const int top = rect.top() + (rect.height() - measured.height()) / 2;
    const int right =
        std::min(caption.left() + caption.width(), measured.left() + measured.width());
    QRect focus(caption.left(), top, right - caption.left(), measured.height());
    DrawPlainFocusRect(painter, focus.adjusted(-2, -1, 2, 1) & rect);
}

}  // namespace ui
