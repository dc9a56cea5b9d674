#pragma once

// Input handling shared by the own buttons.

class QAbstractButton;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QWidget;

namespace ui {

// Enter or Return on a focused own button clicks it once, inside a dialog or not. True when the
// key was taken.
bool ClickOnEnter(QAbstractButton& button, QKeyEvent* event);

// Moving the focus with the keyboard turns the keyboard cues on.
void NoteFocusReason(const QFocusEvent* event);

// The own buttons track the mouse themselves and repaint once on entering and once on leaving;
// after the style has polished the widget, its own hover repaints are switched off again.
void AfterPolish(QWidget& widget, const QEvent* event);

}  // namespace ui
