#include <gtest/gtest.h>

#include "ui/theme/theme_colours.h"

namespace {

using namespace ui;

const QColor kAccent(0, 122, 217);
const QColor kDark(0, 100, 182);
const QColor kWhite(255, 255, 255);

TEST(ThemeColoursTest, PaletteOfThemedWindows) {
    const QPalette palette = ThemePalette(QPalette(Qt::black), ThemeLook::Blue);
    EXPECT_EQ(palette.color(QPalette::Window), kWhite);
    EXPECT_EQ(palette.color(QPalette::Highlight), kAccent);
    EXPECT_EQ(palette.color(QPalette::Link), kAccent);
    EXPECT_EQ(palette.color(QPalette::HighlightedText), kWhite);
    EXPECT_EQ(ThemePalette(QPalette(Qt::black), ThemeLook::Light).color(QPalette::Highlight),
              kDark);
}

}  // namespace
