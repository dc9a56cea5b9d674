#include "ui/theme/theme_colours.h"

#include <QWidget>

#include <algorithm>

namespace ui {
namespace {

using Source = ThemeColourEntry::Source;

ThemeColourEntry Fixed(int number, const QColor& colour) {
    return {number, Source::Fixed, colour, 0};
}
ThemeColourEntry Base(int number, int baseEntry) {
    return {number, Source::BaseEntry, QColor(), baseEntry};
}
ThemeColourEntry Lightened(int number) { return {number, Source::LightenedAccent, QColor(), 0}; }

const QColor kWhite(255, 255, 255);

}  // namespace

std::vector<ThemeColourEntry> ThemeColourTable(ThemeLook look) {
    std::vector<ThemeColourEntry> table;
    const bool blue = look == ThemeLook::Blue;
    table.push_back(Base(1000, 1004));
    table.push_back(Fixed(1001, blue ? kThemeAccent : kThemePale));
    table.push_back(Fixed(2003, blue ? kThemeAccent : kThemePale));
    table.push_back(Fixed(3000, blue ? kThemeAccentDark : kWhite));
    table.push_back(Fixed(3001, blue ? kThemeAccent : kWhite));
    for (int number : {3004, 3005})
        table.push_back(blue ? Fixed(number, kThemeAccentDark) : Base(number, 1004));
    for (int number : {3006, 3007, 3008, 3009}) table.push_back(Fixed(number, kThemePale));
    if (blue)
        for (int number = 3015; number <= 3020; ++number)
            table.push_back(Fixed(number, kThemeAccent));
    for (int number : {3021, 3022, 3023}) table.push_back(Fixed(number, kThemePale));
    table.push_back(Fixed(3024, blue ? kThemeAccent : kThemePale));
    for (int number : {3025, 3026}) table.push_back(Fixed(number, kThemePale));
    for (int number : {3039, 3040, 3041})
        table.push_back(blue ? Fixed(number, kThemeAccent) : Lightened(number));
    if (blue) table.push_back(Fixed(3042, QColor(72, 72, 72)));
    return table;
}

std::optional<ThemeColourEntry> FindThemeColour(ThemeLook look, int number) {
    for (const ThemeColourEntry& entry : ThemeColourTable(look))
        if (entry.number == number) return entry;
    return std::nullopt;
}

bool InstallsThemeColours(int bitsPerPixel, bool themedColours, int systemTheme) {
    return bitsPerPixel > 8 && themedColours && systemTheme != 3;
}

std::optional<QColor> ThemeColourQuery(int number) {
    if (number == 9 || number == 19) return kThemePale;
    return std::nullopt;
}

QColor BarGradientColour(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor(0, static_cast<int>(122 * (1 - t) + 100 * t),
                  static_cast<int>(217 * (1 - t) + 182 * t));
}

std::pair<QColor, QColor> BarGradientEnds(int barLeft, int barRight, int clientWidth) {
    if (clientWidth <= 0) return {BarGradientColour(0), BarGradientColour(1)};
    return {BarGradientColour(static_cast<double>(barLeft) / clientWidth),
            BarGradientColour(static_cast<double>(barRight) / clientWidth)};
}

ThemeBackground DockingBackground(bool clientArea, int windowHeight) {
    if (clientArea || windowHeight >= 150) return {kWhite, kWhite};
    return {kThemeAccent, kThemeAccentDark};
}

ThemeFrame ThemeFrameMetrics(const QRect& window, bool skinned, int captionHeight) {
    if (!skinned) return {};
    constexpr int kBorder = 2;
    ThemeFrame frame;
    frame.border = window.adjusted(kBorder, kBorder, -kBorder, -kBorder);
    frame.caption = QRect(frame.border.left(), frame.border.top(), frame.border.width(),
                          std::min(captionHeight, frame.border.height()));
    return frame;
}

int ThemeCaptionFontHeight(int stockHeight) { return stockHeight * 3 / 2; }

int ThemeSmallCaptionHeight(int systemHeight) { return systemHeight * 2; }

ThemeButtonColours CaptionButtonColours(int state) {
    if (state == 2 || state == 3) return {kWhite, kThemeAccent};
    return {kThemeAccentDark, kWhite};
}

QColor MenuBarTextColour(bool hotOrPressed) { return hotOrPressed ? kThemeAccent : kWhite; }

std::pair<QRect, QRect> GripperLines(const QRect& bar, bool vertical) {
    constexpr int kThickness = 3;
    constexpr int kGap = 3;
    constexpr int kStart = 4;
    if (vertical) {
        const QRect first(bar.left() + kStart, bar.top() + 1, kThickness, bar.height() - 2);
        return {first, first.translated(kThickness + kGap, 0)};
    }
    const QRect first(bar.left() + 1, bar.top() + kStart, bar.width() - 2, kThickness);
    return {first, first.translated(0, kThickness + kGap)};
}

QRect ProgressFill(const QRect& bar, int position, int range, bool vertical) {
    const QRect inner = bar.adjusted(2, 2, -2, -2);
    if (range <= 0 || inner.isEmpty()) return {};
    position = std::clamp(position, 0, range);
    if (vertical) {
        const int filled =
            static_cast<int>(static_cast<long long>(inner.height()) * position / range);
        return QRect(inner.left(), inner.bottom() + 1 - filled, inner.width(), filled);
    }
    const int filled = static_cast<int>(static_cast<long long>(inner.width()) * position / range);
    return QRect(inner.left(), inner.top(), filled, inner.height());
}

QPalette ThemePalette(const QPalette& base, ThemeLook look) {
    QPalette palette = base;
    palette.setColor(QPalette::Window, kWhite);
    palette.setColor(QPalette::Base, kWhite);
    palette.setColor(QPalette::Highlight,
                     look == ThemeLook::Blue ? kThemeAccent : kThemeAccentDark);
    palette.setColor(QPalette::HighlightedText, kWhite);
    palette.setColor(QPalette::Link, kThemeAccent);
    return palette;
}

void ApplyThemeLook(QWidget& window, ThemeLook look) {
    window.setPalette(ThemePalette(window.palette(), look));
    window.setAutoFillBackground(true);
}

}  // namespace ui
