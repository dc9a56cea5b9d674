#include <gtest/gtest.h>

#include <vector>

#include "ui/theme/theme_colours.h"

namespace {

using namespace ui;
using Source = ThemeColourEntry::Source;

struct TableCase {
    int number;
    Source source;
    QColor colour;  // Fixed
    int baseEntry;  // BaseEntry
};

void ExpectTable(ThemeLook look, const std::vector<TableCase>& cases) {
    for (const TableCase& c : cases) {
        const auto entry = FindThemeColour(look, c.number);
        ASSERT_TRUE(entry) << c.number;
        EXPECT_EQ(entry->source, c.source) << c.number;
        if (c.source == Source::Fixed) {
            EXPECT_EQ(entry->colour, c.colour) << c.number;
        }
        if (c.source == Source::BaseEntry) {
            EXPECT_EQ(entry->baseEntry, c.baseEntry) << c.number;
        }
    }
}

const QColor kPale(229, 241, 251);
const QColor kAccent(0, 122, 217);
const QColor kDark(0, 100, 182);
const QColor kWhite(255, 255, 255);

TEST(ThemeColoursTest, LightTable) {
    ExpectTable(ThemeLook::Light, {{1000, Source::BaseEntry, {}, 1004},
                                   {1001, Source::Fixed, kPale, 0},
                                   {2003, Source::Fixed, kPale, 0},
                                   {3000, Source::Fixed, kWhite, 0},
                                   {3001, Source::Fixed, kWhite, 0},
                                   {3004, Source::BaseEntry, {}, 1004},
                                   {3005, Source::BaseEntry, {}, 1004},
                                   {3006, Source::Fixed, kPale, 0},
                                   {3009, Source::Fixed, kPale, 0},
                                   {3021, Source::Fixed, kPale, 0},
                                   {3024, Source::Fixed, kPale, 0},
                                   {3026, Source::Fixed, kPale, 0},
                                   {3039, Source::LightenedAccent, {}, 0},
                                   {3041, Source::LightenedAccent, {}, 0}});
    // Left to the base table.
    for (int number : {3015, 3020, 3042, 9, 3010})
        EXPECT_FALSE(FindThemeColour(ThemeLook::Light, number)) << number;
}

TEST(ThemeColoursTest, BlueTable) {
    ExpectTable(ThemeLook::Blue, {{1000, Source::BaseEntry, {}, 1004},
                                  {1001, Source::Fixed, kAccent, 0},
                                  {2003, Source::Fixed, kAccent, 0},
                                  {3000, Source::Fixed, kDark, 0},
                                  {3001, Source::Fixed, kAccent, 0},
                                  {3004, Source::Fixed, kDark, 0},
                                  {3005, Source::Fixed, kDark, 0},
                                  {3008, Source::Fixed, kPale, 0},
                                  {3015, Source::Fixed, kAccent, 0},
                                  {3020, Source::Fixed, kAccent, 0},
                                  {3022, Source::Fixed, kPale, 0},
                                  {3024, Source::Fixed, kAccent, 0},
                                  {3025, Source::Fixed, kPale, 0},
                                  {3040, Source::Fixed, kAccent, 0},
                                  {3042, Source::Fixed, QColor(72, 72, 72), 0}});
    EXPECT_FALSE(FindThemeColour(ThemeLook::Blue, 3014));
    EXPECT_FALSE(FindThemeColour(ThemeLook::Blue, 3027));
}

TEST(ThemeColoursTest, TableIsInstalledOnlyOnThemedDeepDisplays) {
    struct Case {
        int bpp;
        bool themed;
        int systemTheme;
        bool installs;
    };
    for (const Case& c : std::vector<Case>{{32, true, 0, true},
                                           {16, true, 1, true},
                                           {8, true, 0, false},
                                           {32, false, 0, false},
                                           {32, true, 3, false}}) {
        EXPECT_EQ(InstallsThemeColours(c.bpp, c.themed, c.systemTheme), c.installs)
            << c.bpp << " " << c.themed << " " << c.systemTheme;
    }
}

TEST(ThemeColoursTest, ColourQueryAnswersTheCaptionTexts) {
    EXPECT_EQ(ThemeColourQuery(9), kPale);
    EXPECT_EQ(ThemeColourQuery(19), kPale);
    EXPECT_FALSE(ThemeColourQuery(10));
    EXPECT_FALSE(ThemeColourQuery(0));
}

TEST(ThemeColoursTest, BarGradient) {
    struct Case {
        double t;
        QColor colour;
    };
    for (const Case& c : std::vector<Case>{{0.0, kAccent},
                                           {0.5, QColor(0, 111, 199)},
                                           {1.0, kDark},
                                           {0.25, QColor(0, 116, 208)},
                                           {-1.0, kAccent},
                                           {2.0, kDark}}) {
        EXPECT_EQ(BarGradientColour(c.t), c.colour) << c.t;
    }
    // A bar over the left half of the window.
    EXPECT_EQ(BarGradientEnds(0, 400, 800), std::make_pair(kAccent, QColor(0, 111, 199)));
    EXPECT_EQ(BarGradientEnds(100, 300, 0), std::make_pair(kAccent, kDark));
}

TEST(ThemeColoursTest, DockingBackground) {
    struct Case {
        bool clientArea;
        int height;
        bool solid;
    };
    for (const Case& c : std::vector<Case>{{false, 100, false},
                                           {false, 149, false},
                                           {false, 150, true},
                                           {false, 200, true},
                                           {true, 100, true}}) {
        const ThemeBackground background = DockingBackground(c.clientArea, c.height);
        EXPECT_EQ(background.IsSolid(), c.solid) << c.height;
        if (c.solid) {
            EXPECT_EQ(background.from, kWhite);
        } else {
            EXPECT_EQ(background.from, kAccent);
            EXPECT_EQ(background.to, kDark);
        }
    }
}

TEST(ThemeColoursTest, FrameMetricsCaptionFontAndButtons) {
    const ThemeFrame frame = ThemeFrameMetrics(QRect(0, 0, 300, 200), true, 30);
    EXPECT_EQ(frame.border, QRect(2, 2, 296, 196));
    EXPECT_EQ(frame.caption, QRect(2, 2, 296, 30));
    const ThemeFrame plain = ThemeFrameMetrics(QRect(0, 0, 300, 200), false, 30);
    EXPECT_TRUE(plain.border.isNull());
    EXPECT_TRUE(plain.caption.isNull());

    for (const auto& [stock, caption] :
         std::vector<std::pair<int, int>>{{-11, -16}, {-12, -18}, {-13, -19}, {13, 19}, {0, 0}}) {
        EXPECT_EQ(ThemeCaptionFontHeight(stock), caption) << stock;
    }
    EXPECT_EQ(ThemeSmallCaptionHeight(17), 34);

    for (int state : {2, 3}) {
        EXPECT_EQ(CaptionButtonColours(state).fill, kWhite);
        EXPECT_EQ(CaptionButtonColours(state).pen, kAccent);
    }
    for (int state : {0, 1}) {
        EXPECT_EQ(CaptionButtonColours(state).fill, kDark);
        EXPECT_EQ(CaptionButtonColours(state).pen, kWhite);
    }
    EXPECT_EQ(MenuBarTextColour(true), kAccent);
    EXPECT_EQ(MenuBarTextColour(false), kWhite);
}

TEST(ThemeColoursTest, GripperAndProgress) {
    const auto [first, second] = GripperLines(QRect(10, 20, 30, 40), false);
    EXPECT_EQ(first, QRect(11, 24, 28, 3));
    EXPECT_EQ(second, QRect(11, 30, 28, 3));
    const auto [left, right] = GripperLines(QRect(10, 20, 30, 40), true);
    EXPECT_EQ(left, QRect(14, 21, 3, 38));
    EXPECT_EQ(right, QRect(20, 21, 3, 38));

    struct Case {
        QRect bar;
        int position, range;
        bool vertical;
        QRect fill;
    };
    for (const Case& c :
         std::vector<Case>{{QRect(0, 0, 104, 20), 50, 100, false, QRect(2, 2, 50, 16)},
                           {QRect(0, 0, 104, 20), 100, 100, false, QRect(2, 2, 100, 16)},
                           {QRect(0, 0, 104, 20), 150, 100, false, QRect(2, 2, 100, 16)},
                           {QRect(0, 0, 104, 20), 0, 100, false, QRect(2, 2, 0, 16)},
                           {QRect(0, 0, 20, 104), 25, 100, true, QRect(2, 77, 16, 25)},
                           {QRect(0, 0, 104, 20), 5, 0, false, QRect()}}) {
        EXPECT_EQ(ProgressFill(c.bar, c.position, c.range, c.vertical), c.fill) << c.position;
    }
}

TEST(ThemeColoursTest, PaletteOfThemedWindows) {
    const QPalette palette = ThemePalette(QPalette(Qt::black), ThemeLook::Blue);
    EXPECT_EQ(palette.color(QPalette::Window), kWhite);
    EXPECT_EQ(palette.color(QPalette::Highlight), kAccent);
    EXPECT_EQ(palette.color(QPalette::Link), kAccent);
    EXPECT_EQ(palette.color(QPalette::HighlightedText), kWhite);
}

}  // namespace
