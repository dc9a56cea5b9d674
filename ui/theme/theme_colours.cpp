#include "ui/theme/theme_colours.h"

#include <QWidget>

namespace ui {
namespace {

const QColor kWhite(255, 255, 255);

}  // namespace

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
