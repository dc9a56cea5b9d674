#pragma once

// The two looks of the program's own theme: the light look and the blue look. The blue look is
// the current one; the update and promotion dialogs take their colours here.

#include <QColor>
#include <QPalette>

class QWidget;

namespace ui {

enum class ThemeLook { Light, Blue };

// The look the program runs with.
inline constexpr ThemeLook kCurrentThemeLook = ThemeLook::Blue;

inline const QColor kThemeAccent{0, 122, 217};
inline const QColor kThemeAccentDark{0, 100, 182};

// The palette of the windows the theme paints: white client, accent highlight and links.
QPalette ThemePalette(const QPalette& base, ThemeLook look = kCurrentThemeLook);
void ApplyThemeLook(QWidget& window, ThemeLook look = kCurrentThemeLook);

}  // namespace ui
