/*
 * Draws its caption as a centred one-line link over a plain background and reports a size taken
 * from that caption. Measuring and drawing both use font 1 at the window's current DPI, so the
 * preferred size matches what is painted. The enabled state picks the cursor, set once at
 * construction and again at each enabled change, and a key press is offered to ClickOnEnter before
 * the base class sees it.
 */
#include "ui/controls/link_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "ui/controls/button_input.h"
#include "ui/controls/control_id.h"
#include "ui/controls/keyboard_cues.h"
#include "ui/controls/own_control_measures.h"
#include "ui/dpi/control_measures.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/primitives.h"

namespace ui {

CUiLinkButton::CUiLinkButton(QWidget* parent, int id, const QString& caption)
    : CUiDrawnButton(parent) {
    setText(caption);
    SetControlId(this, id);
    setFont(UiFontForDpi(1, WindowDpi(this)));
    // No EnabledChange event announces the initial state, so the first cursor is set by hand.
    UpdateCursor();
}

int CUiLinkButton::PreferredWidth() const {
    const int dpi = WindowDpi(this);
    return LinkButtonPreferredWidth(
        MeasureTextWidth(text(), UiFontForDpi(1, dpi), Qt::TextShowMnemonic), dpi);
}

QSize CUiLinkButton::sizeHint() const {
    const int dpi = WindowDpi(this);
    return QSize(PreferredWidth(), FontTextHeight(UiFontForDpi(1, dpi)) + ScaleForDpi(4, dpi));
}

void CUiLinkButton::PaintButton(QPainter& painter, const QRect& area) {
    const UiPalette p = CurrentUiPalette();
    const int dpi = WindowDpi(this);
    painter.fillRect(area, p.HighContrast ? p.Window : BackgroundColor());

    const QFont font = UiFontForDpi(1, dpi);
    const int flags = Qt::TextSingleLine | Qt::AlignCenter |
                      (ShowsMnemonics(*this) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
    const QFontMetrics metrics(font);
    const QString shown =
        metrics.elidedText(text(), Qt::ElideRight, area.width(), Qt::TextShowMnemonic);
    const QColor colour = isEnabled() ? p.Link : p.DisabledText;
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, flags, shown);

    // Measured from the shortened text, so the underline and the focus frame follow what is
    // visible and not the full caption.
    const QRect bounds = metrics.boundingRect(area, flags, shown);
    const bool focusShown = ShowsFocusCue(*this);
    // A disabled link is not underlined, even when its focus cue shows.
    if (isEnabled() && (Hot() || focusShown))
        painter.fillRect(QRect(bounds.left(), bounds.bottom() - 1, bounds.width(), 1), colour);
    if (focusShown) {
        painter.setClipRect(area);
        DrawPlainFocusRect(painter, bounds.adjusted(-3, -1, 3, 1));
    }
}

void CUiLinkButton::keyPressEvent(QKeyEvent* event) {
    if (ClickOnEnter(*this, event)) return;
    CUiDrawnButton::keyPressEvent(event);
}

void CUiLinkButton::changeEvent(QEvent* event) {
    // The widget's enabled state has already changed when this event arrives, so UpdateCursor can
    // read isEnabled().
    if (event->type() == QEvent::EnabledChange) UpdateCursor();
    CUiDrawnButton::changeEvent(event);
}

void CUiLinkButton::UpdateCursor() {
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

}  // namespace ui
