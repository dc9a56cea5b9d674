/*
 * Turns key and focus events into clicks and keyboard cues for the button classes that call in
 * here.
 */
#include "ui/controls/button_input.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include "ui/controls/keyboard_cues.h"

namespace ui {

bool ClickOnEnter(QAbstractButton& button, QKeyEvent* event) {
    SetKeyboardCuesShown(true);
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // Keypad Enter carries KeypadModifier, so that one is let through; Ctrl+Enter is left to the
    // caller.
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    event->accept();
    // A held key is still taken, but its repeats do not click again.
    if (!event->isAutoRepeat()) button.click();
    return true;
}

void NoteFocusReason(const QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        SetKeyboardCuesShown(true);
}

void AfterPolish(QWidget& widget, const QEvent* event) {
    if (event->type() == QEvent::Polish) widget.setAttribute(Qt::WA_Hover, false);
}

}  // namespace ui
