/*
 * Checks the arithmetic behind watermarks on plain numbers, without any picture: where a text
 * block or logo goes, how angles become quarter turns, and how transparency and colour values are
 * converted.
 */
#include "picture/watermark_layout.h"

#include <gtest/gtest.h>

namespace picture {
namespace {

// Positions 0 to 2 run along the top, 3 is the centre and 4 to 6 run along the bottom. The middle
// is (100 - 20) / 2 = 40 across and (50 - 10) / 2 = 20 down.
TEST(WatermarkLayout, PlacesTheTextBlockByItsAnchor) {
    // A 20 x 10 block on a 100 x 50 picture.
    const Point expected[] = {{0, 0}, {40, 0}, {80, 0}, {40, 20}, {0, 40}, {40, 40}, {80, 40}};
    for (int position = 0; position <= 6; ++position) {
        EXPECT_EQ(TextBlockTopLeft(position, 100, 50, 20, 10, 0, 0), expected[position])
            << position;
    }
    // Text offsets are simply added, with y counting downwards: 0 + 7 and 40 - 5.
    EXPECT_EQ(TextBlockTopLeft(4, 100, 50, 20, 10, 7, -5), (Point{7, 35}));
}

TEST(WatermarkLayout, PlacesTheLogoByItsAnchor) {
    const Point expected[] = {{0, 0}, {40, 0}, {80, 0}, {40, 20}, {0, 40}, {40, 40}, {80, 40}};
    for (int position = 0; position <= 6; ++position) {
        EXPECT_EQ(LogoTopLeft(position, 100, 50, 20, 10, 1, 1, 0, 0), expected[position])
            << position;
    }
    // The logo's offsets count upwards.
    EXPECT_EQ(LogoTopLeft(6, 100, 50, 20, 10, 1, 1, -3, 4), (Point{77, 36}));
    // Half scale: a 10 x 5 logo in the bottom right corner.
    EXPECT_EQ(LogoTopLeft(6, 100, 50, 20, 10, 0.5, 0.5, 0, 0), (Point{90, 45}));
}

TEST(WatermarkLayout, TurnsColoursAndAlpha) {
    EXPECT_EQ(QuarterTurnsForAngle(0), 0);
    EXPECT_EQ(QuarterTurnsForAngle(90), 1);
    EXPECT_EQ(QuarterTurnsForAngle(180), 2);
    // 100 is nearer to one quarter but gives two, so this is not rounding to the nearest.
    EXPECT_EQ(QuarterTurnsForAngle(100), 2);
    EXPECT_EQ(QuarterTurnsForAngle(-90), -1);
    EXPECT_EQ(QuarterTurnsForAngle(-180), -2);

    EXPECT_EQ(AlphaForTransparency(0), 255);
    EXPECT_EQ(AlphaForTransparency(20), 204);
    // 255 * 30 / 100 is 76.5, and the fraction is cut off.
    EXPECT_EQ(AlphaForTransparency(70), 76);
    EXPECT_EQ(AlphaForTransparency(100), 0);

    EXPECT_EQ(RgbFromColorRef(0x00336699), (Rgb{0x99, 0x66, 0x33}));
    EXPECT_TRUE(IsGreyColour(0x00000000));
    EXPECT_TRUE(IsGreyColour(0x00808080));
    EXPECT_FALSE(IsGreyColour(0x000000FF));
}

}  // namespace
}  // namespace picture
