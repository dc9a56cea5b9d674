/*
 * Keeps one flag for the whole process and answers the painting code's questions about it. An
 * application-wide event filter can set the flag, as can direct calls to SetKeyboardCuesShown.
 */
#include "ui/controls/keyboard_cues.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QWidget>

namespace ui {

namespace {

bool& CuesFlag() {
    static bool shown = false;
    return shown;
}

class KeyboardCueWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Testing the flag first means the walk over all widgets runs only when the cues go from
        // hidden to shown.
        if (!CuesFlag() && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Alt) {
                CuesFlag() = true;
                for (QWidget* widget : QApplication::allWidgets()) widget->update();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void InstallKeyboardCueWatcher() {
    static KeyboardCueWatcher* watcher = nullptr;
    // Repeated calls do nothing. Without an application the pointer stays null, so a later call
    // can still install the filter.
    if (watcher || !qApp) return;
    watcher = new KeyboardCueWatcher(qApp);
    qApp->installEventFilter(watcher);
}

bool KeyboardCuesShown() { return CuesFlag(); }

// Only stores the value; widgets show the change when they next repaint.
void SetKeyboardCuesShown(bool shown) { CuesFlag() = shown; }

bool ShowsFocusCue(const QWidget& widget) { return widget.hasFocus() && KeyboardCuesShown(); }

bool ShowsMnemonics(const QWidget& widget) {
    if (KeyboardCuesShown()) return true;
    if (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) return true;
    return widget.style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, &widget) != 0;
}

}  // namespace ui
