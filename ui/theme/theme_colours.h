#pragma once

// The two looks of the program's own theme, as colour tables and the rules that pick colours
// from them: the light look and the blue look (the light one with a blue frame and caption).
// The blue look is the current one; the update and promotion dialogs take their colours here.

#include <QColor>
#include <QPalette>
#include <QRect>

#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace ui {

enum class ThemeLook { Light, Blue };

// The look the program runs with.
inline constexpr ThemeLook kCurrentThemeLook = ThemeLook::Blue;

inline const QColor kThemeAccent{0, 122, 217};
inline const QColor kThemeAccentDark{0, 100, 182};
inline const QColor kThemePale{229, 241, 251};

// What a translated colour entry holds: a fixed colour, another entry of the base table, or the
// base accent colour lightened (light look only).
struct ThemeColourEntry {
    enum class Source { Fixed, BaseEntry, LightenedAccent };
    int number = 0;
    Source source = Source::Fixed;
    QColor colour;      // Fixed
    int baseEntry = 0;  // BaseEntry
};

// The entries a look installs over the base table, by number; numbers the look leaves to the
// base are absent.
std::vector<ThemeColourEntry> ThemeColourTable(ThemeLook look);
std::optional<ThemeColourEntry> FindThemeColour(ThemeLook look, int number);

// The table is installed only with more than 8 bits per pixel, themed colours in use and a
// system theme other than 3; otherwise only the button-face entry is refreshed.
bool InstallsThemeColours(int bitsPerPixel, bool themedColours, int systemTheme);

// The colour query: numbers 9 and 19 (the caption texts) are the pale blue in both looks;
// others come from the base.
std::optional<QColor> ThemeColourQuery(int number);

// The bar gradient at t (0 the left, 1 the right edge of the top-level client area):
// (0, 122(1-t) + 100t, 217(1-t) + 182t), truncated per channel.
QColor BarGradientColour(double t);
// The colours at a bar's left and right edges inside a client area of that width; 0 and 1
// when the width is unknown (0 or less).
std::pair<QColor, QColor> BarGradientEnds(int barLeft, int barRight, int clientWidth);

// The docking-area background of the blue look: white for a client area and for a window at
// least 150 pixels high; else the accent gradient, left to right.
struct ThemeBackground {
    QColor from;
    QColor to;  // equal to `from` for a solid fill
    bool IsSolid() const { return from == to; }
};
ThemeBackground DockingBackground(bool clientArea, int windowHeight);

// Frame metrics of the blue look: a 2-pixel border and a caption band from the border's top
// down by the caption height; both empty for a window without a skinned frame.
struct ThemeFrame {
    QRect border;
    QRect caption;
};
ThemeFrame ThemeFrameMetrics(const QRect& window, bool skinned, int captionHeight);

// The caption font's height: the stock height times 1.5, truncated toward zero.
int ThemeCaptionFontHeight(int stockHeight);
// The small-caption height of both looks: twice the system's.
int ThemeSmallCaptionHeight(int systemHeight);

// Caption buttons of the blue frame: fill and pen by state (0 disabled, 1 normal, 2 hot,
// 3 pressed).
struct ThemeButtonColours {
    QColor fill;
    QColor pen;
};
ThemeButtonColours CaptionButtonColours(int state);

// Menu-bar text of the blue look: accent when hot or pressed, else white.
QColor MenuBarTextColour(bool hotOrPressed);

// The two grip lines of a toolbar gripper (light look), each 3 pixels thick and 3 apart: the
// first from 4 to 7 pixels below the gripper's top on a horizontal bar (right of its left edge on
// a vertical one); both run along the gripper one pixel in from its ends.
std::pair<QRect, QRect> GripperLines(const QRect& bar, bool vertical);

// The filled part of a progress bar: position / range of the length, from the left
// (horizontal) or the bottom (vertical), inset by 2 pixels.
QRect ProgressFill(const QRect& bar, int position, int range, bool vertical);

// The palette of the windows the theme paints: white client, accent highlight and links.
QPalette ThemePalette(const QPalette& base, ThemeLook look = kCurrentThemeLook);
void ApplyThemeLook(QWidget& window, ThemeLook look = kCurrentThemeLook);

}  // namespace ui
