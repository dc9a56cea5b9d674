#pragma once

class QAbstractButton;
class QFocusEvent;
class QKeyEvent;

namespace ui {

// Enter or Return on a focused own button clicks it once, inside a dialog or not. True when the
// key was taken.
bool ClickOnEnter(QAbstractButton& button, QKeyEvent* event);

// Moving the focus with the keyboard turns the keyboard cues on.
void NoteFocusReason(const QFocusEvent* event);

}  // namespace ui
