#pragma once

// The colours of the own controls. An invalid QColor (QColor()) means "no colour" wherever a
// drawing primitive takes a colour.

#include <QColor>

#include <optional>

class QPalette;

namespace ui {

struct UiPalette {
    QColor Window;
    QColor Text;
    QColor SubText;
    QColor Border;
    QColor Accent;
    QColor AccentText;
    QColor SelectedFill;
    QColor SelectedText;
    QColor Link;
    QColor DisabledText;
    QColor Panel;
    bool HighContrast = false;
};

// Fixed colours beside the palette.
inline const QColor kAccentPressed{31, 79, 128};
inline const QColor kAccentHot{53, 128, 205};
inline const QColor kAccentDisabled{169, 196, 223};
inline const QColor kNeutralBorder{185, 185, 185};

// The palette for either mode; in high contrast the colours come from `system`.
UiPalette MakeUiPalette(bool highContrast, const QPalette& system);

// The process-wide high-contrast switch. Unset by default, which means off: there is no system
// setting to ask.
void SetHighContrastOverride(std::optional<bool> on);
bool IsHighContrast();

// The palette now, with the application's palette as the system colours.
UiPalette CurrentUiPalette();

// An opaque 32-bit ARGB value.
unsigned ToArgb(const QColor& colour);

// a at 0 %, b at 100 %, an integer mix per channel between.
QColor BlendColour(const QColor& a, const QColor& b, int percent);

}  // namespace ui
