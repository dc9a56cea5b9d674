/*
 * Reduces painting to one overridable call: paintEvent opens the painter and hands PaintButton the
 * full client rect.
 */
#include "ui/controls/drawn_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/controls/keyboard_cues.h"

namespace ui {

CUiDrawnButton::CUiDrawnButton(QWidget* parent) : OwnButtonHoverFocus(parent) {
    // Qt does not clear the background first, so PaintButton has to cover the whole rect, corners
    // included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void CUiDrawnButton::SetBackgroundColor(const QColor& colour) {
    if (colour == background_) return;
    background_ = colour;
    update();
}

void CUiDrawnButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintButton(painter, rect());
}

void CUiDrawnButton::keyPressEvent(QKeyEvent* event) {
    SetKeyboardCuesShown(true);
    QAbstractButton::keyPressEvent(event);
}

}  // namespace ui
