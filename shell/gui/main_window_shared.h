#pragma once

// What the main window's files share: the window is laid out in logical pixels at 96 DPI (Qt
// scales them to the screen) in the rectangles of the window-free shell layout, and the glyphs
// its buttons change between.

#include <QRect>
#include <QWidget>

#include "shell/layout/shell_geometry.h"
#include "ui/dpi/dpi_scale.h"

namespace shell::main_window_shared {

inline constexpr int kLayoutDpi = 96;
inline constexpr int kStartGlyph = 30;  // an arrow
inline constexpr int kClearGlyph = 39;  // a cross in a circle

inline int S(int n) { return ui::ScaleForDpi(n, kLayoutDpi); }

inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Places a widget; an empty rectangle hides it.
inline void Place(QWidget* widget, const Rect& rect, bool shown = true) {
    widget->setGeometry(ToQRect(NonInverted(rect)));
    widget->setVisible(shown && !rect.IsEmpty());
}

}  // namespace shell::main_window_shared
