#include "ui/controls/keyboard_cues.h"

#include <QGuiApplication>
#include <QStyle>
#include <QWidget>

namespace ui {

namespace {

bool& CuesFlag() {
    static bool shown = false;
    return shown;
}

}  // namespace

bool KeyboardCuesShown() { return CuesFlag(); }

void SetKeyboardCuesShown(bool shown) { CuesFlag() = shown; }

bool ShowsFocusCue(const QWidget& widget) { return widget.hasFocus() && KeyboardCuesShown(); }

bool ShowsMnemonics(const QWidget& widget) {
    if (KeyboardCuesShown()) return true;
    if (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) return true;
    return widget.style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, &widget) != 0;
}

}  // namespace ui
