#include "picture/command_line_values.h"

#include <gtest/gtest.h>

#include "picture/picture_format.h"

namespace picture {
namespace {

TEST(MakeCommandLineOutputPath, FollowsTheTableOfCases) {
    const struct {
        const char* input;
        const char* out;
        const char* suffix;
        const char* format;
        const char* path;
        int type;
        const char* error;
    } cases[] = {
        {"/in/photo.jpg", "/res", "small", "png", "/res/photo small.png", kPicturePng, ""},
        {"/in/photo.jpg", "/res", "", "", "/res/photo.jpg", kPictureJpeg, ""},
        {"/in/photo.jpg", "/res/", "", "", "/res/photo.jpg", kPictureJpeg, ""},
        {"/in/photo.jpg", "\"/my res\"", "", "", "/my res/photo.jpg", kPictureJpeg, ""},
        {"/in/photo.jpg", "/res", "\"big one\"", "", "/res/photo big one.jpg", kPictureJpeg, ""},
        {"/in/photo.png", "/res", "", "jpeg", "/res/photo.jpe", kPictureJpeg, ""},
        {"/in/photo.png", "/res", "", "tiff", "/res/photo.tif", kPictureTiff, ""},
        {"/in/photo.png", "/res", "", "\"gif\"", "/res/photo.gif", kPictureGif, ""},
        {"/in/photo.png", "/res", "", "PCX", "/res/photo.PCX", kPicturePcx, ""},
        {"/in/photo.png", "/res", "", "tga", "/res/photo.tga", kPictureTga, ""},
        {"/in/photo.png", "/res", "", "bmp", "/res/photo.bmp", kPictureBmp, ""},
        {"/in/photo.png", "/res", "", "wbmp", "/res/photo.wbmp", kPictureWbmp, ""},
        // A format that names no type keeps the input's extension and type; one that is not
        // written keeps it too, and cannot run.
        {"/in/photo.jpg", "/res", "", "xyz", "/res/photo.jpg", kPictureJpeg, ""},
        {"/in/photo.png", "/res", "small", "\"xyz\"", "/res/photo small.png", kPicturePng, ""},
        {"/in/photo.jpg", "/res", "", "x.png", "/res/photo.jpg", kPictureJpeg, ""},
        {"/in/photo.jpg", "/res", "", "../../etc/x", "/res/photo.jpg", kPictureJpeg, ""},
        {"/in/photo.jpg", "/res", "", "png/../../x", "/res/photo.jpg", kPictureJpeg, ""},
        {"/in/photo.jpg", "/res", "", ".", "/res/photo.jpg", kPictureJpeg, ""},
        {"/in/photo.jpg", "/res", "", "webp", "/res/photo.jpg", kPictureJpeg,
         "unsupported picture type"},
        {"/in/photo.jpg", "/res", "", "avif", "/res/photo.jpg", kPictureJpeg,
         "unsupported picture type"},
        // The suffix stays in the file name.
        {"/in/photo.jpg", "/res", "../x", "", "/res/photo ../x.jpg", kPictureJpeg,
         "the suffix ../x cannot be part of a file name"},
        // An input whose own type is not written needs a format.
        {"/in/shot.cr2", "/res", "", "", "/res/shot.cr2", kPictureRaw, "unsupported picture type"},
        {"/in/shot.cr2", "/res", "", "png", "/res/shot.png", kPicturePng, ""},
        {"/in/dir.d/notes", "/res", "", "", "/res/notes", kPictureUnknown,
         "unsupported picture type"},
        {"/in/photo.jpg", "\"\"", "", "png", "/photo.png", kPicturePng, "no output folder given"},
        // Names pass through as they are, whatever they hold.
        {"/in/|touch x.png", "/res", "", "", "/res/|touch x.png", kPicturePng, ""},
    };
    for (const auto& c : cases) {
        const OutputTarget target = MakeCommandLineOutputPath(c.input, c.out, c.suffix, c.format);
        EXPECT_EQ(target.path, c.path) << c.input << " " << c.format;
        EXPECT_EQ(target.type, c.type) << c.input << " " << c.format;
        EXPECT_EQ(target.error, c.error) << c.input << " " << c.format;
    }
}

TEST(MakeCommandLineOutputPath, NeverCutsALongPath) {
    const std::string folder = "/res/" + std::string(300, 'f');
    const OutputTarget target = MakeCommandLineOutputPath("/in/photo.jpg", folder, "", "png");
    EXPECT_EQ(target.path, folder + "/photo.png");
}

TEST(CommandLineValues, UnquotesReadsNumbersAndColours) {
    EXPECT_EQ(UnquoteOption("\"  /a b/ \""), "/a b/");
    EXPECT_EQ(UnquoteOption("\"open"), "open");
    EXPECT_EQ(UnquoteOption("plain"), "plain");

    EXPECT_EQ(ReadDecimalOption("800"), 800);
    EXPECT_EQ(ReadDecimalOption("  -12px"), -12);
    EXPECT_EQ(ReadDecimalOption("+7"), 7);
    EXPECT_EQ(ReadDecimalOption("abc"), 0);
    EXPECT_EQ(ReadDecimalOption(""), 0);
    EXPECT_EQ(ReadDecimalOption("99999999999999"), 2147483647);

    const Rgb white{255, 255, 255};
    EXPECT_EQ(CanvasColourFromOption("#FF0000"), (Rgb{255, 0, 0}));
    EXPECT_EQ(CanvasColourFromOption("#00ff7f"), (Rgb{0, 255, 127}));
    EXPECT_EQ(CanvasColourFromOption("#102030ff"), (Rgb{16, 32, 48}));
    EXPECT_EQ(CanvasColourFromOption("FF0000"), white);
    EXPECT_EQ(CanvasColourFromOption("#F0"), white);
    EXPECT_EQ(CanvasColourFromOption("#FF00"), white);
    EXPECT_EQ(CanvasColourFromOption("#GG0000"), white);
    EXPECT_EQ(CanvasColourFromOption(""), white);
}

}  // namespace
}  // namespace picture
