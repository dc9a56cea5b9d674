#pragma once

// Helpers for the offscreen widget tests.

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "ui/controls/keyboard_cues.h"

namespace ui_test {

// Sends the mouse-enter or mouse-leave a real pointer would cause.
inline void Hover(QWidget& widget, bool inside) {
    if (inside) {
        const QPointF local(widget.width() / 2.0, widget.height() / 2.0);
        QEnterEvent enter(local, widget.mapTo(widget.window(), local), widget.mapToGlobal(local));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

inline QImage Picture(QWidget& widget) { return widget.grab().toImage(); }

// A shown, active top-level window for focus and key tests. The offscreen pointer stays where an
// earlier test left it, so every widget starts as if the pointer were elsewhere.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&window);
    for (QWidget* child : window.findChildren<QWidget*>()) Hover(*child, false);
    return active;
}

// Keyboard cues are process-wide: each test starts with them hidden.
struct CuesReset {
    CuesReset() { ui::SetKeyboardCuesShown(false); }
    ~CuesReset() { ui::SetKeyboardCuesShown(false); }
};

}  // namespace ui_test
