/*
 * Applies settings records to small pictures in memory and checks size, corner colours, colour
 * depth and drawn watermarks. Each test sets a few fields and leaves the others at their start
 * values, which the first test shows to change nothing. Turning is read off the four corners of a
 * picture in four colours, drawing off plain pictures on which foreign pixels stand out. Files
 * come in only for logos, and encoded bytes only for the orientation tag.
 */
#include "picture/picture_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "app/settings/settings_record.h"
#include "picture/picture.h"
#include "picture/picture_format.h"
#include "picture_test_support.h"
#include "tests/test_support.h"

namespace picture {
namespace {

using picture_test::Corners;
using picture_test::CornersOf;
using picture_test::Filled;
using picture_test::kBlack;
using picture_test::kBlue;
using picture_test::kGreen;
using picture_test::kRed;
using picture_test::kWhite;
using picture_test::Near;
using picture_test::Quarters;

// A failing ASSERT returns from this helper only; the calling test goes on with its own checks.
void Apply(Picture& picture, const app::SettingsRecord& settings) {
    std::string error;
    ASSERT_TRUE(ApplyPictureSettings(picture, settings, 1, 1, error)) << error;
}

// Counts the pixels in the rectangle that are darker than mid grey in any channel.
int DarkPixels(const Picture& picture, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Rgb p = picture.PixelAt(x, y);
            if (p.red < 128 || p.green < 128 || p.blue < 128) ++count;
        }
    }
    return count;
}

TEST(ApplyPictureSettings, ChangesNothingAtTheStartValues) {
    const app::SettingsRecord settings;
    for (Picture picture : {Quarters(40, 30), Filled(16, 16, Rgb{90, 90, 90})}) {
        // The tag asks for a quarter turn, but without `autoRotate` it must be ignored.
        picture.image().orientation(Magick::RightTopOrientation);
        // `true` forces the signature to be computed anew from the pixels, so a cached value
        // cannot hide a change.
        const std::string before = picture.image().signature(true);
        // The depth is compared as well, because a grey picture can be raised to colour without
        // any pixel looking different.
        const int bits = picture.BitsPerPixel();
        Apply(picture, settings);
        EXPECT_EQ(picture.image().signature(true), before);
        EXPECT_EQ(picture.BitsPerPixel(), bits);
    }
}

// With `autoRotate` on, the angle, the flip and the free angle set here must have no effect; the
// row for tag 1 shows it, as the picture stays as it was.
TEST(ApplyPictureSettings, TurnsByTheOrientationTagAndNothingElse) {
    app::SettingsRecord settings;
    settings.autoRotate = true;
    settings.rotateAngle = 90;
    settings.flipVertical = true;
    settings.freeAngle = 30;
    // Quarters: red top left, green top right, white bottom right, blue bottom left.
    const struct {
        int tag;
        bool turned;
        Corners corners;
    } cases[] = {
        {1, false, {kRed, kGreen, kWhite, kBlue}}, {2, false, {kGreen, kRed, kBlue, kWhite}},
        {3, false, {kWhite, kBlue, kRed, kGreen}}, {4, false, {kBlue, kWhite, kGreen, kRed}},
        {5, true, {kRed, kBlue, kWhite, kGreen}},  {6, true, {kBlue, kRed, kGreen, kWhite}},
        {7, true, {kWhite, kGreen, kRed, kBlue}},  {8, true, {kGreen, kWhite, kBlue, kRed}},
    };
    for (const auto& c : cases) {
        Picture picture = Quarters(40, 30);
        picture.image().orientation(static_cast<Magick::OrientationType>(c.tag));
        Apply(picture, settings);
        EXPECT_EQ(picture.Width(), c.turned ? 30 : 40) << c.tag;
        EXPECT_EQ(picture.Height(), c.turned ? 40 : 30) << c.tag;
        EXPECT_EQ(CornersOf(picture), c.corners) << c.tag;
        if (c.tag > 1) {
            // The tag is reset once the turn is in the pixels; otherwise the next reader of the
            // picture would turn it again.
            EXPECT_EQ(picture.ExifOrientation(), 1) << c.tag;
        }
    }
}

// The test above sets the tag on the image in memory. This one sends it through TIFF bytes, so
// that encoding and loading must keep it: `RightTopOrientation` has the number 6.
TEST(ApplyPictureSettings, ReadsTheOrientationTagOfAFile) {
    Picture source = Quarters(40, 30);
    source.image().orientation(Magick::RightTopOrientation);
    std::string bytes;
    std::string error;
    ASSERT_TRUE(source.Encode(kPictureTiff, EncoderSettings{}, bytes, error)) << error;
    Picture picture;
    ASSERT_TRUE(picture.Load(bytes, kPictureTiff, error)) << error;
    EXPECT_EQ(picture.ExifOrientation(), 6);
    app::SettingsRecord settings;
    settings.autoRotate = true;
    Apply(picture, settings);
    EXPECT_EQ(picture.Width(), 30);
    EXPECT_EQ(picture.Height(), 40);
    EXPECT_EQ(picture.PixelAt(0, 0), kBlue);
}

TEST(ApplyPictureSettings, TurnsInQuarterStepsThenFlipsAndMirrors) {
    // In the last row the turn gives blue, red, green, white, the flip white, green, red, blue,
    // and the mirror green, white, blue, red. Flip and mirror together are a half turn, so the
    // result equals that of -90.
    const struct {
        int angle;
        bool flip;
        bool mirror;
        bool turned;
        Corners corners;
    } cases[] = {
        {90, false, false, true, {kBlue, kRed, kGreen, kWhite}},
        {-90, false, false, true, {kGreen, kWhite, kBlue, kRed}},
        {180, false, false, false, {kWhite, kBlue, kRed, kGreen}},
        {-180, false, false, false, {kWhite, kBlue, kRed, kGreen}},
        {0, true, false, false, {kBlue, kWhite, kGreen, kRed}},
        {0, false, true, false, {kGreen, kRed, kBlue, kWhite}},
        {90, true, true, true, {kGreen, kWhite, kBlue, kRed}},
    };
    for (const auto& c : cases) {
        app::SettingsRecord settings;
        settings.rotateAngle = c.angle;
        settings.flipVertical = c.flip;
        settings.mirrorHorizontal = c.mirror;
        Picture picture = Quarters(40, 30);
        Apply(picture, settings);
        EXPECT_EQ(picture.Width(), c.turned ? 30 : 40) << c.angle;
        EXPECT_EQ(CornersOf(picture), c.corners) << c.angle << c.flip << c.mirror;
    }
}

TEST(ApplyPictureSettings, TurnsByAFreeAngle) {
    {
        // A right angle with keep-size keeps the size exactly.
        app::SettingsRecord settings;
        // The turned bounds would be 30 x 40, so an unchanged 40 x 30 can only come from
        // keep-size.
        settings.freeAngle = 90;
        settings.freeAngleKeepSize = true;
        settings.freeAngleOverflowChoice = 1;
        Picture picture = Quarters(40, 30);
        Apply(picture, settings);
        EXPECT_EQ(picture.Width(), 40);
        EXPECT_EQ(picture.Height(), 30);
    }
    {
        // 45 degrees grows to the turned bounds; the corners are black (choice 1).
        app::SettingsRecord settings;
        settings.freeAngle = 45;
        settings.freeAngleOverflowChoice = 1;
        Picture picture = Filled(40, 40, kWhite);
        Apply(picture, settings);
        // The diagonal of a 40 x 40 square is 40 * 1.414, about 57; the margin of 2 allows for
        // rounding at the edges.
        EXPECT_NEAR(picture.Width(), 57, 2);
        EXPECT_NEAR(picture.Height(), 57, 2);
        EXPECT_TRUE(Near(picture.PixelAt(1, 1), kBlack, 10));
        EXPECT_TRUE(Near(picture.PixelAt(picture.Width() / 2, picture.Height() / 2), kWhite, 10));
    }
    {
        // Choice 0 fills with the colour of pixel (0, 0); keep-size keeps 40 x 40.
        app::SettingsRecord settings;
        settings.freeAngle = 30;
        settings.freeAngleKeepSize = true;
        settings.freeAngleOverflowChoice = 0;
        Picture picture = Quarters(40, 40);
        Apply(picture, settings);
        EXPECT_EQ(picture.Width(), 40);
        EXPECT_EQ(picture.Height(), 40);
        // Pixel (0, 39) was blue before and lies outside the turned square, so red can only be the
        // fill, taken from (0, 0) before the turn.
        EXPECT_TRUE(Near(picture.PixelAt(0, 39), kRed, 10));
    }
}

TEST(ApplyPictureSettings, MakesGreyAndNormalises) {
    app::SettingsRecord settings;
    settings.grayscale = true;
    Picture picture = Quarters(40, 30);
    ASSERT_TRUE(picture.IsColourPicture());
    Apply(picture, settings);
    EXPECT_FALSE(picture.IsColourPicture());
    const Rgb grey = picture.PixelAt(0, 0);
    EXPECT_EQ(grey.red, grey.green);
    EXPECT_EQ(grey.green, grey.blue);

    // A new record, so that `grayscale` does not carry over into the second half.
    settings = app::SettingsRecord{};
    settings.normalizeColors = true;
    // Left half 100, right half 150. Normalising stretches this narrow range to the full one, so
    // the halves must end near 0 and 255.
    Picture flat = Filled(20, 10, Rgb{100, 100, 100});
    for (int x = 10; x < 20; ++x) {
        for (int y = 0; y < 10; ++y) {
            flat.image().pixelColor(x, y, picture_test::ToColour(Rgb{150, 150, 150}));
        }
    }
    Apply(flat, settings);
    EXPECT_LT(flat.PixelAt(0, 0).red, 10);
    EXPECT_GT(flat.PixelAt(19, 0).red, 245);
}

// An 8-bit grey picture cannot hold a coloured watermark and has to become 24-bit first. The
// colour setting alone decides this: no text is set here.
TEST(ApplyPictureSettings, RaisesGreyPicturesForColouredWatermarksOnly) {
    Picture grey = Filled(16, 16, Rgb{90, 90, 90});
    std::string error;
    ASSERT_TRUE(grey.GreyScale(error));
    ASSERT_EQ(grey.BitsPerPixel(), 8);

    app::SettingsRecord settings;  // black text on white
    Picture kept = grey;
    Apply(kept, settings);
    EXPECT_EQ(kept.BitsPerPixel(), 8);

    // Red sits in the lowest byte of these colour values and blue in the third, so 0x000000FF is
    // red and not blue.
    settings.textWatermark.textColor = 0x000000FF;  // red
    Picture raised = grey;
    Apply(raised, settings);
    EXPECT_EQ(raised.BitsPerPixel(), 24);
}

TEST(ApplyPictureSettings, DrawsTheTextWatermarkInArial) {
    app::SettingsRecord settings;
    // The pixel areas below were chosen for this font, so another default would make their
    // failures misleading.
    ASSERT_EQ(settings.textWatermark.font.faceName, u"Arial");
    // The carriage return splits the text into two lines.
    settings.textWatermark.text = u"Postrel\rwatermark";
    Picture picture = Filled(200, 100, kWhite);
    Apply(picture, settings);
    // Bottom left (position 4): two lines of 19-pixel text in the lower left part only.
    EXPECT_GT(DarkPixels(picture, 0, 40, 120, 100), 100);
    EXPECT_EQ(DarkPixels(picture, 0, 0, 200, 40), 0);
    EXPECT_EQ(DarkPixels(picture, 130, 0, 200, 100), 0);

    // Top right, on an opaque red background.
    settings.textWatermark.position = 2;
    settings.textWatermark.useBackground = true;
    settings.textWatermark.backgroundColor = 0x000000FF;
    settings.textWatermark.transparency = 0;
    Picture boxed = Filled(200, 100, kWhite);
    Apply(boxed, settings);
    // Red background pixels count as dark here as well, so this shows the place of the whole block
    // and not only of its letters.
    EXPECT_GT(DarkPixels(boxed, 100, 0, 200, 50), 100);
    EXPECT_EQ(DarkPixels(boxed, 0, 60, 200, 100), 0);
    int red = 0;
    // Looks for the background itself: row 2 must hold pixels of exactly the background red, which
    // the black text cannot supply.
    for (int x = 100; x < 200; ++x) red += boxed.PixelAt(x, 2) == kRed ? 1 : 0;
    EXPECT_GT(red, 10);
}

// A 20 x 10 logo in the bottom right corner of a 100 x 50 picture starts at (80, 40). The points
// (79, 45) and (90, 39) lie just outside it and must stay white.
TEST(ApplyPictureSettings, DrawsTheLogoWithItsOpacity) {
    test_support::TempFolder folder;
    const std::filesystem::path logoPath = folder / "logo.png";
    ASSERT_TRUE(picture_test::WritePicture(Filled(20, 10, kRed), kPicturePng, logoPath));

    app::SettingsRecord settings;
    settings.logoWatermark.imagePath = logoPath;  // 20 % transparency, bottom right
    Picture picture = Filled(100, 50, kWhite);
    Apply(picture, settings);
    // 80 % red over white.
    EXPECT_TRUE(Near(picture.PixelAt(90, 45), Rgb{255, 51, 51}, 2));
    EXPECT_TRUE(Near(picture.PixelAt(80, 40), Rgb{255, 51, 51}, 2));
    EXPECT_EQ(picture.PixelAt(79, 45), kWhite);
    EXPECT_EQ(picture.PixelAt(90, 39), kWhite);

    // A logo's own transparent parts stay transparent.
    Picture holed = Filled(20, 10, kBlue);
    // The image needs an alpha channel before a single pixel can be made transparent.
    holed.image().matte(true);
    holed.image().pixelColor(0, 0, Magick::Color("transparent"));
    // Overwrites the first logo under the same path. The blue pixel checked below therefore also
    // shows that the file is read again and not taken from an earlier call.
    ASSERT_TRUE(picture_test::WritePicture(holed, kPicturePng, logoPath));
    settings.logoWatermark.transparency = 0;
    settings.logoWatermark.position = 0;
    Picture second = Filled(100, 50, kWhite);
    // At transparency 0 the logo is fully opaque, yet its own hole at (0, 0) must let the white
    // picture through.
    Apply(second, settings);
    EXPECT_EQ(second.PixelAt(0, 0), kWhite);
    EXPECT_EQ(second.PixelAt(1, 0), kBlue);
}

// A broken file, a missing one, an unknown extension and an unsupported type. None may make the
// call fail, which `Apply` asserts, or keep the other settings from working, which the grey result
// shows.
TEST(ApplyPictureSettings, SkipsALogoThatCannotBeRead) {
    test_support::TempFolder folder;
    ASSERT_TRUE(platform::WriteWholeFile(folder / "broken.png", "not a picture"));
    for (const char* name : {"broken.png", "missing.png", "logo.xyz", "logo.webp"}) {
        app::SettingsRecord settings;
        settings.logoWatermark.imagePath = folder / name;
        settings.grayscale = true;
        Picture picture = Quarters(40, 30);
        Apply(picture, settings);
        EXPECT_FALSE(picture.IsColourPicture()) << name;
    }
}

}  // namespace
}  // namespace picture
