/*
 * Checks the arithmetic that turns design sizes into device pixels, the table of fonts built on
 * it, and the control sizes built on both. The font cache and the caption widths get small
 * lambdas, so those results do not depend on real fonts. The tests that build real fonts rely on
 * the face being pinned before any test runs.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include "ui/dpi/control_measures.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"

namespace {

using namespace ui;

TEST(DpiScale, ScalesDesignPixelsRoundingHalvesAwayFromZero) {
    struct Case {
        int n, dpi, expected;
    };
    // Sizes scale by dpi / 96: 10 at 120 is 12.5 and becomes 13, and -10 becomes -13. A DPI of
    // zero or below leaves the size as it is.
    const Case cases[] = {
        {8, 144, 12}, {10, 120, 13}, {10, 0, 10},     {10, -5, 10},   {7, 96, 7},  {34, 144, 51},
        {1, 120, 1},  {2, 120, 3},   {-10, 120, -13}, {-8, 144, -12}, {0, 144, 0}, {16, 192, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleForDpi(c.n, c.dpi), c.expected) << c.n << " at " << c.dpi;
}

TEST(DpiScale, FontHeightsAndRowHeights) {
    struct Case {
        int points, dpi, height;
    };
    // Fonts 0, 4, 5 and 6 at 96 DPI, font 0 at 144 DPI.
    const Case cases[] = {{9, 96, -12}, {11, 96, -15}, {14, 96, -19}, {8, 96, -11}, {9, 144, -18}};
    // Heights are points * dpi / 72, rounded and negated: 11 at 96 is 14.67, so -15.
    for (const Case& c : cases) EXPECT_EQ(FontHeightForDpi(c.points, c.dpi), c.height);
    EXPECT_EQ(RowHeightForDpi(96), 17);
    // 17 * 1.5 is 25.5, which rounds up to 26.
    EXPECT_EQ(RowHeightForDpi(144), 26);
    EXPECT_EQ(RowHeightForDpi(0), 17);
}

TEST(UiFonts, FontsFollowTheTable) {
    const int sizes[kUiFontCount] = {12, 12, 12, 12, 15, 19, 11, 11};
    for (int i = 0; i < kUiFontCount; ++i) {
        const QFont font = MakeUiFont(i, 96);
        EXPECT_EQ(font.pixelSize(), sizes[i]) << i;
        EXPECT_EQ(font.weight(), kUiFontSpecs[i].semibold ? QFont::DemiBold : QFont::Normal);
        EXPECT_FALSE(font.italic());
    }
    // An index outside the table, on either side, falls back to font 0.
    EXPECT_EQ(UiFontForDpi(9, 96), UiFontForDpi(0, 96));
    EXPECT_EQ(UiFontForDpi(-1, 96), UiFontForDpi(0, 96));
    EXPECT_EQ(UiFontForDpi(0, 144).pixelSize(), 18);
    EXPECT_EQ(UiRowHeight(144), 26);
    EXPECT_EQ(DefaultUiFont(7), DefaultUiFont(0));
    // The tests pin the face so that text measures are the same everywhere.
    EXPECT_EQ(QFontInfo(MakeUiFont(0, 96)).family(), QStringLiteral("DejaVu Sans"));
}

TEST(UiFonts, SeventeenthDpiSharesTheSixteenthSlot) {
    int made = 0;
    UiFontCache cache([&made](int index, int dpi) {
        ++made;
        QFont font;
        // The size encodes the slot's DPI, so font 3 of DPI 100 must be 103 pixels.
        font.setPixelSize(dpi + index);
        return font;
    });
    for (int dpi = 100; dpi < 116; ++dpi) EXPECT_EQ(cache.SlotFor(dpi).dpi, dpi);
    EXPECT_EQ(made, 16 * kUiFontCount);
    // All 16 slots are taken, so DPI 200 gets the last one, made for 115, and no font is built.
    const UiFontSlot& extra = cache.SlotFor(200);
    EXPECT_EQ(extra.dpi, 115);
    EXPECT_EQ(extra.fonts[0].pixelSize(), 115);
    EXPECT_EQ(made, 16 * kUiFontCount);
    for (int dpi = 100; dpi < 116; ++dpi)
        EXPECT_EQ(cache.SlotFor(dpi).fonts[3].pixelSize(), dpi + 3);
    // 0 counts as 96, which finds no free slot either.
    EXPECT_EQ(cache.SlotFor(0).dpi, 115);
}

TEST(UiFonts, WindowDpiOfNoWindowIsTheScreens) {
    EXPECT_EQ(WindowDpi(nullptr), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
}

TEST(ControlMeasures, CaptionWidthsAndControlHeights) {
    const TextWidthFunction fiveEach = [](const QString& text) {
        return static_cast<int>(text.size()) * 5;
    };
    EXPECT_EQ(CaptionWidthFor("", fiveEach, 6, 0), 5 + 12);  // measured as "W"
    EXPECT_EQ(CaptionWidthFor("abcd", fiveEach, 6, 0), 20 + 12);
    // The minimum width wins over 20 + 12 = 32.
    EXPECT_EQ(CaptionWidthFor("abcd", fiveEach, 6, 80), 80);
    EXPECT_EQ(MeasureCaptionWidth(nullptr, nullptr, 6, 44), 44);
    const QFont font = MakeUiFont(0, 96);
    EXPECT_EQ(MeasureTextWidth("", font), MeasureTextWidth(" ", font));
    EXPECT_GT(MeasureTextWidth(" ", font), 0);
    EXPECT_EQ(ControlHeightForDpi(96), 17 + 4 + 4);
    // Of the two 4s only one grows with the DPI, to 6.
    EXPECT_EQ(ControlHeightForDpi(144), 26 + 6 + 4);
}

}  // namespace
