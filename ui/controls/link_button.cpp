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
    : QPushButton(caption, parent) {
    SetControlId(this, id);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setFont(UiFontForDpi(1, WindowDpi(this)));
    UpdateCursor();
}

void CUiLinkButton::SetBackgroundColor(const QColor& colour) {
    if (colour == background_) return;
    background_ = colour;
    update();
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

void CUiLinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const UiPalette p = CurrentUiPalette();
    const int dpi = WindowDpi(this);
    const QRect area = rect();
    painter.fillRect(area, p.HighContrast ? p.Window : background_);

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

    const QRect bounds = metrics.boundingRect(area, flags, shown);
    const bool focusShown = ShowsFocusCue(*this);
    if (isEnabled() && (hot_ || focusShown))
        painter.fillRect(QRect(bounds.left(), bounds.bottom() - 1, bounds.width(), 1), colour);
    if (focusShown) {
        painter.setClipRect(area);
        DrawPlainFocusRect(painter, bounds.adjusted(-3, -1, 3, 1));
    }
}

void CUiLinkButton::enterEvent(QEnterEvent* event) {
    if (!hot_) {
        hot_ = true;
        update();
    }
    QPushButton::enterEvent(event);
}

void CUiLinkButton::leaveEvent(QEvent* event) {
    if (hot_) {
        hot_ = false;
        update();
    }
    QPushButton::leaveEvent(event);
}

void CUiLinkButton::keyPressEvent(QKeyEvent* event) {
    if (ClickOnEnter(*this, event)) return;
    QPushButton::keyPressEvent(event);
}

void CUiLinkButton::focusInEvent(QFocusEvent* event) {
    NoteFocusReason(event);
    QPushButton::focusInEvent(event);
}

void CUiLinkButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) UpdateCursor();
    QPushButton::changeEvent(event);
}

void CUiLinkButton::UpdateCursor() {
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

bool CUiLinkButton::event(QEvent* event) {
    const bool handled = QPushButton::event(event);
    AfterPolish(*this, event);
    return handled;
}

}  // namespace ui
