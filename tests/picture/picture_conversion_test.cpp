/*
 * Runs whole picture conversions on small files in a temporary folder and checks the status, the
 * reason and the file that comes out. A test writes a picture whose four quarters differ in
 * colour, fills in the arguments as text, has them resolved into a job and runs it. Status 0 goes
 * with a written output, status 1 with a reason. Outputs are loaded again, so that their size and
 * a few pixels tell whether scaling, placing or turning went right.
 */
#include "picture/picture_conversion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/settings/settings_record.h"
#include "picture/picture_format.h"
#include "picture_test_support.h"
#include "platform/files.h"
#include "tests/test_support.h"

namespace picture {
namespace {

using picture_test::kBlue;
using picture_test::kGreen;
using picture_test::kRed;
using picture_test::kWhite;
using picture_test::Near;
using picture_test::Quarters;

// The results folder lies inside the input folder, so input and output can both be called
// photo.png without being the same file. `out_` is built from `folder_` and has to stay declared
// after it.
class PictureConversion : public ::testing::Test {
protected:
    // The extension of the name picks the encoding, so in.gif really holds GIF data. At the
    // default size the four colours meet at (32, 24).
    std::filesystem::path Input(const std::string& name, int width = 64, int height = 48) {
        const std::filesystem::path path = folder_ / name;
        EXPECT_TRUE(
            picture_test::WritePicture(Quarters(width, height), PictureFormatFromName(name), path));
        return path;
    }

    // Paths go in within double quotes here, while some tests below put bare paths into the same
    // fields: both forms have to resolve. As long as `outformat` is unset, the output keeps the
    // input's type, so photo.png becomes results/photo.png.
    ConverterArguments Arguments(const std::filesystem::path& input) {
        ConverterArguments arguments;
        arguments.in = "\"" + input.string() + "\"";
        arguments.out = "\"" + out_.string() + "\"";
        return arguments;
    }

    // Runs without a settings record; the test that needs one calls the two steps itself.
    int Run(const ConverterArguments& arguments, std::string& reason) {
        return RunPictureConversion(ResolvePictureJob(arguments, nullptr), reason);
    }

    // The picture at the path, read as the type its name gives.
    Picture ReadBack(const std::filesystem::path& path) {
        Picture picture;
        std::string error;
        // EXPECT and not ASSERT, since a fatal googletest check can only stand in a function that
        // returns void.
        EXPECT_TRUE(picture.LoadFile(path, PictureFormatFromName(path.string()), error))
            << path << " " << error;
        return picture;
    }

    void SetUp() override { ASSERT_TRUE(platform::EnsureFolder(out_)); }

    test_support::TempFolder folder_;
    std::filesystem::path out_ = folder_ / "results";
};

// The format asked for is not always the extension written: "jpeg" gives photo.jpe and "tiff"
// gives photo.tif.
TEST_F(PictureConversion, WritesEveryOutputType) {
    const std::filesystem::path input = Input("photo.png");
    using namespace std::string_literals;
    const struct {
        const char* format;
        const char* file;
        // Signatures with a zero byte need the `s` suffix. Without it the string would end at that
        // byte, and the ICO one, which starts with a zero, would be empty and match everything.
        std::string signature;  // the file's first bytes
    } cases[] = {
        {"bmp", "photo.bmp", "BM"},
        {"gif", "photo.gif", "GIF8"},
        {"jpg", "photo.jpg", "\xFF\xD8\xFF"},
        {"jpeg", "photo.jpe", "\xFF\xD8\xFF"},
        {"png", "photo.png", "\x89PNG"},
        {"tif", "photo.tif", "II*\0"s},
        {"tiff", "photo.tif", "II*\0"s},
        {"pcx", "photo.pcx", "\x0A"},
        {"tga", "photo.tga", ""},
        {"ico", "photo.ico", "\0\0\1\0"s},
    };
    for (const auto& c : cases) {
        ConverterArguments arguments = Arguments(input);
        arguments.outformat = c.format;
        // Only the width is given, so the height follows from the aspect: 48 * 32 / 64 = 24.
        arguments.width = "32";
        arguments.aspect = true;
        std::string reason;
        ASSERT_EQ(Run(arguments, reason), 0) << c.format << " " << reason;
        const std::filesystem::path output = out_ / c.file;
        std::string bytes;
        ASSERT_TRUE(platform::ReadWholeFile(output, bytes));
        EXPECT_EQ(bytes.substr(0, c.signature.size()), c.signature) << c.format;
        const Picture back = ReadBack(output);
        EXPECT_EQ(back.Width(), 32) << c.format;
        EXPECT_EQ(back.Height(), 24) << c.format;
        // In the 32 x 24 output the quarters meet at (16, 12), so (8, 6) is the middle of the red
        // one and (24, 18) of the white one. The tolerance of 40 leaves room for lossy encoding
        // such as JPEG.
        EXPECT_TRUE(Near(back.PixelAt(8, 6), kRed, 40)) << c.format;
        EXPECT_TRUE(Near(back.PixelAt(24, 18), kWhite, 40)) << c.format;
    }
}

// The mirror case of the test above: the input type varies and the output is PNG. All rounds write
// the same "in small.png", so each run also has to replace the one before.
TEST_F(PictureConversion, ReadsEveryTypeItWrites) {
    for (const char* name :
         {"in.bmp", "in.gif", "in.jpg", "in.png", "in.tif", "in.tga", "in.pcx", "in.ico"}) {
        ConverterArguments arguments = Arguments(Input(name));
        arguments.outformat = "png";
        // The suffix is joined to the name by a space, hence "in small.png".
        arguments.suffix = "small";
        // Here the height leads, and the width follows from it: 64 * 24 / 48 = 32.
        arguments.height = "24";
        arguments.aspect = true;
        arguments.heightPriority = true;
        std::string reason;
        ASSERT_EQ(Run(arguments, reason), 0) << name << " " << reason;
        const Picture back = ReadBack(out_ / "in small.png");
        EXPECT_EQ(back.Width(), 32) << name;
        EXPECT_EQ(back.Height(), 24) << name;
        EXPECT_TRUE(Near(back.PixelAt(24, 6), kGreen, 40)) << name;
        EXPECT_TRUE(Near(back.PixelAt(8, 18), kBlue, 40)) << name;
    }
}

// The picture is neither scaled nor cropped but centred: (60 - 40) / 2 = 10 columns are left at
// each side and (50 - 40) / 2 = 5 rows above and below.
TEST_F(PictureConversion, PutsThePictureOnAColouredCanvas) {
    ConverterArguments arguments = Arguments(Input("photo.png", 40, 40));
    arguments.canvasWidth = "60";
    arguments.canvasHeight = "50";
    arguments.canvasColour = "#FF0000";
    std::string reason;
    ASSERT_EQ(Run(arguments, reason), 0) << reason;
    const Picture back = ReadBack(out_ / "photo.png");
    EXPECT_EQ(back.Width(), 60);
    EXPECT_EQ(back.Height(), 50);
    // The picture covers x 10 to 49 and y 5 to 44, so these three points lie in the left, right
    // and top margins. Without centring, (2, 25) would show the blue quarter.
    EXPECT_EQ(back.PixelAt(2, 25), kRed);
    EXPECT_EQ(back.PixelAt(57, 25), kRed);
    EXPECT_EQ(back.PixelAt(30, 2), kRed);
    EXPECT_EQ(back.PixelAt(12, 7), kRed);  // the picture's own red quarter
    // This is pixel (30, 35) of the picture, in its white quarter.
    EXPECT_EQ(back.PixelAt(40, 40), kWhite);
}

// The box has another shape than the square input: at 40 wide the whole picture would be 40 high,
// ten rows more than fit. The result must have the exact box size, with the outer colours still in
// opposite corners.
TEST_F(PictureConversion, SmartCropsToTheBox) {
    ConverterArguments arguments = Arguments(Input("photo.png", 80, 80));
    arguments.width = "40";
    arguments.height = "30";
    arguments.smartCrop = true;
    arguments.interpolation = "1";
    std::string reason;
    ASSERT_EQ(Run(arguments, reason), 0) << reason;
    const Picture back = ReadBack(out_ / "photo.png");
    EXPECT_EQ(back.Width(), 40);
    EXPECT_EQ(back.Height(), 30);
    EXPECT_EQ(back.PixelAt(0, 0), kRed);
    EXPECT_EQ(back.PixelAt(39, 29), kWhite);
}

// The angle comes from the settings record, not from the arguments. A clockwise quarter turn swaps
// the sides and brings the blue bottom left corner to the top left.
TEST_F(PictureConversion, AppliesThePictureSettings) {
    app::SettingsRecord settings;
    settings.rotateAngle = 90;
    ConverterArguments arguments = Arguments(Input("photo.png", 64, 48));
    std::string reason;
    ASSERT_EQ(RunPictureConversion(ResolvePictureJob(arguments, &settings), reason), 0) << reason;
    const Picture back = ReadBack(out_ / "photo.png");
    EXPECT_EQ(back.Width(), 48);
    EXPECT_EQ(back.Height(), 64);
    EXPECT_EQ(back.PixelAt(0, 0), kBlue);
}

// The cases fail at different stages: a type that is not supported for input or output, a file
// that is not there, content that does not decode, and a target folder that cannot be written to.
TEST_F(PictureConversion, FailsWithAReasonAndWritesNothing) {
    const std::filesystem::path png = Input("photo.png");
    ASSERT_TRUE(platform::WriteWholeFile(folder_ / "shot.cr2", "raw bytes"));
    ASSERT_TRUE(platform::WriteWholeFile(folder_ / "phone.heic", "heic bytes"));
    ASSERT_TRUE(platform::WriteWholeFile(folder_ / "broken.jpg", "not a jpeg"));
    const struct {
        std::filesystem::path input;
        const char* outformat;
        const char* out;  // empty: the results folder
        const char* reason;
    } cases[] = {
        {folder_ / "shot.cr2", "png", "", "unsupported picture type"},
        {folder_ / "phone.heic", "", "", "unsupported picture type"},
        {png, "webp", "", "unsupported picture type"},
        {png, "avif", "", "unsupported picture type"},
        {folder_ / "missing.png", "", "", "cannot read the file"},
        {folder_ / "broken.jpg", "png", "", "cannot decode the picture"},
        {png, "gif", "/nonexistent-folder-of-postrel", "cannot write"},
    };
    for (const auto& c : cases) {
        ConverterArguments arguments = Arguments(c.input);
        arguments.outformat = c.outformat;
        if (*c.out != '\0') arguments.out = c.out;
        std::string reason;
        EXPECT_EQ(Run(arguments, reason), 1) << c.input << " " << c.outformat;
        // `rfind` with position 0 matches at the start only, so the reason has to begin with this
        // text but may go on with details.
        EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
        // A reason must fit on one line, whatever the failing step reported.
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    }
    // Also rules out partial or temporary files left behind by a failed run.
    EXPECT_TRUE(std::filesystem::is_empty(out_));
}

// The output would be photo.png in the input's own folder, written in three spellings. The last
// goes through results/.., so comparing path strings would not find the match.
TEST_F(PictureConversion, NeverWritesOverItsInput) {
    const std::filesystem::path input = Input("photo.png");
    std::string before;
    ASSERT_TRUE(platform::ReadWholeFile(input, before));
    for (const std::string& out : {folder_.path().string(), folder_.path().string() + "/",
                                   folder_.path().string() + "/results/.."}) {
        ConverterArguments arguments = Arguments(input);
        arguments.out = out;
        // A changed width makes the output differ from the input, so an overwrite would show in
        // the final byte comparison.
        arguments.width = "10";
        std::string reason;
        EXPECT_EQ(Run(arguments, reason), 1) << out;
        EXPECT_NE(reason.find("overwrite the input"), std::string::npos) << reason;
    }
    // A hard link to the input under the output's name.
    ASSERT_EQ(::link(input.c_str(), (out_ / "photo.png").c_str()), 0);
    ConverterArguments arguments = Arguments(input);
    std::string reason;
    EXPECT_EQ(Run(arguments, reason), 1);
    std::string after;
    ASSERT_TRUE(platform::ReadWholeFile(input, after));
    EXPECT_EQ(after, before);
}

TEST_F(PictureConversion, ReplacesAnEarlierOutputButNotWhatALinkPointsTo) {
    const std::filesystem::path input = Input("photo.png");
    const std::filesystem::path elsewhere = folder_ / "elsewhere.txt";
    ASSERT_TRUE(platform::WriteWholeFile(elsewhere, "keep me"));
    // The output name is already taken by a link. Writing through it would destroy elsewhere.txt,
    // so the link itself has to give way to a new regular file.
    std::filesystem::create_symlink(elsewhere, out_ / "photo.bmp");
    ConverterArguments arguments = Arguments(input);
    arguments.outformat = "bmp";
    std::string reason;
    ASSERT_EQ(Run(arguments, reason), 0) << reason;
    EXPECT_FALSE(std::filesystem::is_symlink(out_ / "photo.bmp"));
    EXPECT_EQ(ReadBack(out_ / "photo.bmp").Width(), 64);
    std::string kept;
    ASSERT_TRUE(platform::ReadWholeFile(elsewhere, kept));
    EXPECT_EQ(kept, "keep me");
    // Nothing but the output is left in the folder.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out_)) entries += entry.exists();
    EXPECT_EQ(entries, 1);
}

// These names carry characters that ImageMagick can read as instructions when it is handed a file
// name: a leading "|", "@" or "-", a coder prefix with a colon, or a geometry in brackets. The
// converter has to treat them as plain names.
TEST_F(PictureConversion, TakesHostileNamesAsFileNamesOnly) {
    const std::filesystem::path previous = std::filesystem::current_path();
    // A full path would put a slash and folders before the special characters. Bare names keep
    // them in front, which needs the input folder as current directory.
    std::filesystem::current_path(folder_.path());
    for (const char* name :
         {"|touch x.png", "msl:x.png", "@x.png", "ephemeral:x.png", "x.png[1x1]", "-x.png"}) {
        Input(name);
        ConverterArguments arguments;
        arguments.in = name;
        arguments.out = "results";
        arguments.outformat = "jpg";
        std::string reason;
        // The checks in this loop are EXPECT on purpose: an ASSERT would return early and leave
        // the whole process in the temporary folder for later tests.
        EXPECT_EQ(Run(arguments, reason), 0) << name << " " << reason;
        // `stem` drops only the last extension, so "msl:x.png" gives "msl:x.jpg" and "x.png[1x1]"
        // gives "x.jpg".
        const std::string written = std::filesystem::path(name).stem().string() + ".jpg";
        EXPECT_EQ(ReadBack(out_ / written).Width(), 64) << name;
        // The input must survive; ImageMagick's "ephemeral:" prefix deletes a file after reading
        // it.
        EXPECT_TRUE(std::filesystem::exists(folder_ / name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "x"));
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace picture
