#include "ui/controls/drawn_button.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/controls/button_input.h"
#include "ui/controls/keyboard_cues.h"

namespace ui {

CUiDrawnButton::CUiDrawnButton(QWidget* parent) : QAbstractButton(parent) {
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

void CUiDrawnButton::enterEvent(QEnterEvent* event) {
    if (!hot_) {
        hot_ = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void CUiDrawnButton::leaveEvent(QEvent* event) {
    if (hot_) {
        hot_ = false;
        update();
    }
    QAbstractButton::leaveEvent(event);
}

void CUiDrawnButton::keyPressEvent(QKeyEvent* event) {
    SetKeyboardCuesShown(true);
    QAbstractButton::keyPressEvent(event);
}

void CUiDrawnButton::focusInEvent(QFocusEvent* event) {
    NoteFocusReason(event);
    QAbstractButton::focusInEvent(event);
}

bool CUiDrawnButton::event(QEvent* event) {
    const bool handled = QAbstractButton::event(event);
    AfterPolish(*this, event);
    return handled;
}

}  // namespace ui
