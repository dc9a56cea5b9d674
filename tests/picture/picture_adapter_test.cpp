#include "picture/picture.h"

#include <gtest/gtest.h>

#include <string>

#include "picture/detail/font_files.h"
#include "picture/picture_format.h"
#include "picture_test_support.h"

namespace picture {
namespace {

using picture_test::kBlue;
using picture_test::kGreen;
using picture_test::kRed;
using picture_test::kWhite;
using picture_test::Near;
using picture_test::Quarters;

std::string Encoded(const Picture& picture, int type) {
    std::string bytes;
    std::string error;
    EXPECT_TRUE(picture.Encode(type, EncoderSettings{}, bytes, error)) << type << " " << error;
    return bytes;
}

TEST(PictureAdapter, WritesAndReadsBackEveryWrittenType) {
    const Picture source = Quarters(40, 30);
    const struct {
        int type;
        int tolerance;  // lossy and palette coders move colours a little
        bool colour;    // WBMP is black and white; only the size of JPEG 2000 is checked
    } cases[] = {
        {kPictureBmp, 0, true}, {kPictureGif, 8, true}, {kPictureJpeg, 40, true},
        {kPicturePng, 0, true}, {kPictureIco, 0, true}, {kPictureTiff, 0, true},
        {kPictureTga, 0, true}, {kPicturePcx, 0, true}, {kPictureWbmp, 0, false},
        {kPicturePnm, 0, true}, {kPictureRas, 0, true}, {kPictureJp2, 0, false},
        {kPictureMng, 0, true},
    };
    for (const auto& c : cases) {
        const std::string bytes = Encoded(source, c.type);
        Picture back;
        std::string error;
        ASSERT_TRUE(back.Load(bytes, c.type, error)) << c.type << " " << error;
        EXPECT_EQ(back.Width(), 40) << c.type;
        EXPECT_EQ(back.Height(), 30) << c.type;
        if (!c.colour) continue;
        // The middle of each quarter: lossy coders blur the edges.
        EXPECT_TRUE(Near(back.PixelAt(10, 7), kRed, c.tolerance)) << c.type;
        EXPECT_TRUE(Near(back.PixelAt(30, 7), kGreen, c.tolerance)) << c.type;
        EXPECT_TRUE(Near(back.PixelAt(10, 22), kBlue, c.tolerance)) << c.type;
        EXPECT_TRUE(Near(back.PixelAt(30, 22), kWhite, c.tolerance)) << c.type;
    }
}

TEST(PictureAdapter, ReadsJngFilesAsTheMngType) {
    Magick::Image jng = Quarters(16, 16).image();
    Magick::Blob blob;
    jng.magick("JNG");
    jng.write(&blob);
    Picture picture;
    std::string error;
    ASSERT_TRUE(picture.Load(std::string(static_cast<const char*>(blob.data()), blob.length()),
                             kPictureMng, error))
        << error;
    EXPECT_EQ(picture.Width(), 16);
}

TEST(PictureAdapter, DecodesOnlyAsTheTypeItIsGiven) {
    const std::string png = Encoded(Quarters(8, 8), kPicturePng);
    Picture picture;
    std::string error;
    EXPECT_FALSE(picture.Load(png, kPictureJpeg, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);

    // Text that the image library would run as a drawing script when it guessed formats.
    const std::string script =
        "push graphic-context\nviewbox 0 0 8 8\nimage over 0,0 0,0 "
        "'/etc/hostname'\npop graphic-context\n";
    EXPECT_FALSE(picture.Load(script, kPicturePng, error));

    for (int type :
         {kPictureUnknown, kPictureRaw, kPictureHeic, kPictureWebp, kPicturePsd, kPictureAvif}) {
        error.clear();
        EXPECT_FALSE(picture.Load(png, type, error)) << type;
        EXPECT_EQ(error, "unsupported picture type") << type;
        EXPECT_FALSE(picture.Encode(type, EncoderSettings{}, *new std::string, error)) << type;
    }
    error.clear();
    EXPECT_FALSE(picture.Load("", kPicturePng, error));
    EXPECT_FALSE(error.empty());
}

TEST(PictureAdapter, RefusesPicturesBeyondTheSizeLimits) {
    // Whole pictures of few pixels: only the side limit of 16384 pixels tells them apart.
    const auto strip = [](int width) {
        return "P6\n" + std::to_string(width) + " 2\n255\n" +
               std::string(static_cast<size_t>(width) * 2 * 3, '\x7f');
    };
    Picture picture;
    std::string error;
    EXPECT_TRUE(picture.Load(strip(16000), kPicturePnm, error)) << error;
    EXPECT_FALSE(picture.Load(strip(20000), kPicturePnm, error));
    EXPECT_FALSE(error.empty());
    // A header that claims 100000 x 100000 pixels, with hardly any data behind it.
    error.clear();
    EXPECT_FALSE(
        picture.Load("P6\n100000 100000\n255\n" + std::string(64, '\x7f'), kPicturePnm, error));
    EXPECT_FALSE(error.empty());
}

TEST(PictureAdapter, ATruncatedPictureLoadsWithAWarningOnly) {
    Picture noisy = Quarters(256, 256);
    noisy.image().addNoise(MagickCore::GaussianNoise);
    const std::string jpeg = Encoded(noisy, kPictureJpeg);
    Picture picture;
    std::string error;
    ASSERT_TRUE(picture.Load(jpeg.substr(0, jpeg.size() * 3 / 4), kPictureJpeg, error)) << error;
    EXPECT_EQ(picture.Width(), 256);
    EXPECT_EQ(picture.Height(), 256);
}

TEST(PictureAdapter, ResamplesWithEveryInterpolationMethod) {
    for (int method = 0; method <= 19; ++method) {
        Picture picture = Quarters(40, 40);
        std::string error;
        ASSERT_TRUE(picture.Resample(20, 10, method, error)) << method << " " << error;
        EXPECT_EQ(picture.Width(), 20);
        EXPECT_EQ(picture.Height(), 10);
    }
}

TEST(PictureAdapter, CropsAndExpandsWithAColour) {
    Picture picture = Quarters(40, 30);
    std::string error;
    ASSERT_TRUE(picture.Crop(20, 0, 40, 15, error)) << error;
    EXPECT_EQ(picture.Width(), 20);
    EXPECT_EQ(picture.Height(), 15);
    EXPECT_EQ(picture.PixelAt(0, 0), kGreen);
    ASSERT_TRUE(picture.Expand(5, 2, 5, 2, kBlue, error)) << error;
    EXPECT_EQ(picture.Width(), 30);
    EXPECT_EQ(picture.Height(), 19);
    EXPECT_EQ(picture.PixelAt(0, 0), kBlue);
    EXPECT_EQ(picture.PixelAt(29, 18), kBlue);
    EXPECT_EQ(picture.PixelAt(5, 2), kGreen);
    EXPECT_FALSE(picture.Crop(0, 0, 31, 5, error));
}

TEST(PictureAdapter, ResolvesWatermarkFacesThroughFontconfig) {
    const std::string arial = detail::FontFileForFace("Arial", 400, false);
    EXPECT_NE(arial.find("Liberation"), std::string::npos) << arial;
    EXPECT_TRUE(std::filesystem::exists(arial));
    // An unknown face still finds some font file.
    EXPECT_FALSE(detail::FontFileForFace("No Such Face 123", 700, true).empty());
}

}  // namespace
}  // namespace picture
