// The real program converting pictures from its command line, started as a child process with
// no display and its own home, state, config and runtime folders.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "picture/picture_format.h"
#include "picture_test_support.h"
#include "platform/files.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;
using picture::Picture;
using picture::PictureFormatFromName;
using picture::Rgb;
using picture_test::kBlue;
using picture_test::kGreen;
using picture_test::kRed;
using picture_test::kWhite;
using picture_test::Near;

// What one run of the program left behind. A run ended by a signal still has an exit code, 128
// plus the signal's number, and the codes 90 to 92 mean that the child failed before the program
// started.
struct RunResult {
    std::optional<int> exitCode;  // none when it did not end in time
    std::string errors;           // what it wrote to stderr
};

// Gives each test a fresh work folder for pictures and a separate home folder for the program's
// own files. A test writes its inputs with Input, starts the program with Run, and looks at the
// output through Bytes and ReadBack.
class ConverterProgram : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a program that is not
        // there is reported by its path and not as exit code 92.
        ASSERT_TRUE(std::filesystem::exists(POSTREL_PROGRAM)) << POSTREL_PROGRAM;
        ASSERT_TRUE(platform::EnsureFolder(results()));
    }

    std::filesystem::path work() const { return work_.path(); }
    std::filesystem::path results() const { return work_.path() / "results"; }

    // A picture in four coloured quarters (see picture_test::Quarters) of the type its name gives.
    std::filesystem::path Input(const std::string& name, int width = 64, int height = 48) {
        // The name is used exactly as given, which lets a test create files with odd names. The
        // type comes from the extension.
        const std::filesystem::path path = work() / name;
        EXPECT_TRUE(picture_test::WritePicture(picture_test::Quarters(width, height),
                                               PictureFormatFromName(name), path))
            << name;
        return path;
    }

    // Runs the program in the work folder with no display in its environment.
    RunResult Run(const std::vector<std::string>& arguments) {
        // The file lies outside the work folder, so it cannot mix with the pictures there, and
        // each run overwrites it.
        const std::filesystem::path errorFile = home_.path() / "stderr";
        // The child gets exactly these entries and inherits none, so the display variables and
        // folders of the user running the tests do not reach it.
        std::vector<std::string> environment = {
            "HOME=" + home_.path().string(),
            "PATH=/usr/bin:/bin",
            "XDG_STATE_HOME=" + (home_.path() / "state").string(),
            "XDG_CONFIG_HOME=" + (home_.path() / "config").string(),
            "XDG_RUNTIME_DIR=" + (home_.path() / "runtime").string(),
        };
        // Only the runtime folder is made here; the state and config folders are not created by
        // this function.
        std::filesystem::create_directories(home_.path() / "runtime");
        std::string program = POSTREL_PROGRAM;
        // argv takes pointers to writable characters, so the arguments are copied. The pointers
        // lead into these strings, which must not change or go away before execve has used them.
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv = {program.data()};
        for (std::string& argument : copies) argv.push_back(argument.data());
        // execve finds the end of both lists by a null pointer.
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);

        const pid_t child = ::fork();
        if (child == 0) {
            // Changing folder in the child leaves the test process where it is and makes relative
            // names such as "results" resolve in the work folder. The child leaves with _exit so
            // that it does not flush buffers or run exit handlers copied from the test process.
            if (::chdir(work().c_str()) != 0) ::_exit(90);
            FILE* errors = std::fopen(errorFile.c_str(), "w");
            // Descriptor 2 stays open across execve, so everything the program writes to stderr
            // lands in the file.
            if (errors == nullptr || ::dup2(::fileno(errors), 2) < 0) ::_exit(91);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(92);
        }
        RunResult result;
        int status = 0;
        // waitpid has no time limit of its own, so it is polled without blocking every 10 ms for
        // up to 60 seconds.
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < end) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                // A program killed by signal 11 gives 139, which cannot be mistaken for the exit
                // codes 0 and 1 that the tests expect.
                result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        // A program that hangs is killed and then waited for, so that no zombie remains. The exit
        // code stays empty and matches no expected value.
        if (!result.exitCode) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        // Read only after the child has ended, when the text is complete.
        result.errors = test_support::ReadFile(errorFile);
        return result;
    }

    // The picture at the path, read as the type its name gives.
    static Picture ReadBack(const std::filesystem::path& path) {
        Picture picture;
        std::string error;
        EXPECT_TRUE(picture.LoadFile(path, PictureFormatFromName(path.string()), error))
            << path << " " << error;
        return picture;
    }

    static std::string Bytes(const std::filesystem::path& path) {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
        return bytes;
    }

    // Whether the bytes begin as a file of the type does.
    static bool HasSignatureOf(const std::string& bytes, int type) {
        using namespace std::string_literals;
        // Comparing only the first start.size() bytes also works for a file shorter than the
        // signature, which then simply differs.
        const auto startsWith = [&bytes](const std::string& start) {
            return bytes.compare(0, start.size(), start) == 0;
        };
        switch (type) {
            case picture::kPictureBmp:
                return startsWith("BM");
            case picture::kPictureGif:
                return startsWith("GIF8");
            case picture::kPictureJpeg:
                return startsWith("\xFF\xD8\xFF");
            case picture::kPicturePng:
                return startsWith("\x89PNG\r\n\x1A\n");
            case picture::kPictureTiff:
                // The s suffix keeps the zero byte in the string; a plain literal would be cut at
                // it when converted. The two forms are the little-endian and the big-endian
                // header.
                return startsWith("II*\0"s) || startsWith("MM\0*"s);
            case picture::kPicturePcx:
                return startsWith("\x0A");
            case picture::kPictureTga:  // no colour map; true colour, grey or mapped, maybe RLE
                // TGA has no signature at its start, so fields of its 18-byte header are checked,
                // and the size shows that data follows it.
                return bytes.size() > 18 && bytes[1] == 0 &&
                       (bytes[2] == 2 || bytes[2] == 3 || bytes[2] == 10 || bytes[2] == 11);
            default:
                return false;
        }
    }

    test_support::TempFolder home_, work_;
};

TEST_F(ConverterProgram, ConvertsEachTypeWithItsOptions) {
    const struct {
        const char* input;
        int width, height;  // of the input
        std::vector<std::string> options;
        // The extension follows the type and not the word given: "jpeg" makes ".jpe" and "tiff"
        // makes ".tif". A picture that keeps its type keeps its own extension, as "i.jpg" does.
        const char* output;
        // With one side and -aspect the other is derived: 64 x 48 at width 32 gives 32 x 24. The
        // square c.gif is scaled to 32 x 32 and loses 4 rows at the top and 4 at the bottom.
        int outWidth, outHeight;
        // The colours expected at a quarter and at three quarters of each side.
        Rgb topLeft, bottomRight;
    } cases[] = {
        {"a.png",
         64,
         48,
         {"-outformat", "bmp", "-w", "32", "-aspect"},
         "a.bmp",
         32,
         24,
         kRed,
         kWhite},
        {"b.bmp",
         64,
         48,
         {"-outformat", "gif", "-h", "24", "-aspect", "-heightPriority"},
         "b.gif",
         32,
         24,
         kRed,
         kWhite},
        // 64 x 64 covering 32 x 24, the rows beyond cut evenly.
        {"c.gif",
         64,
         64,
         {"-outformat", "jpeg", "-w", "32", "-h", "24", "-smartCrop", "-interpolation", "1"},
         "c.jpe",
         32,
         24,
         kRed,
         kWhite},
        {"d.jpg",
         64,
         48,
         {"-outformat", "tga", "-w", "2000", "-h", "1500", "-notSmaller"},
         "d.tga",
         64,
         48,
         kRed,
         kWhite},
        // Portrait: the sides change places to match it.
        {"e.tga",
         48,
         64,
         {"-outformat", "pcx", "-w", "40", "-h", "30", "-switchSides", "-interpolation", "18"},
         "e.pcx",
         30,
         40,
         kRed,
         kWhite},
        {"f.pcx",
         64,
         48,
         {"-outformat", "tiff", "-suffix", "small", "-w", "32", "-h", "24"},
         "f small.tif",
         32,
         24,
         kRed,
         kWhite},
        // Without -aspect the given sides distort the picture.
        {"g.tif",
         48,
         64,
         {"-outformat", "png", "-w", "40", "-h", "30"},
         "g.png",
         40,
         30,
         kRed,
         kWhite},
        {"h.ico", 32, 32, {"-outformat", "png"}, "h.png", 32, 32, kRed, kWhite},
        // A format that names no type keeps the input's type.
        {"i.jpg",
         64,
         48,
         {"-outformat", "xyz", "-w", "32", "-aspect"},
         "i.jpg",
         32,
         24,
         kRed,
         kWhite},
        {"j.gif", 64, 48, {"-w", "16", "-aspect"}, "j.gif", 16, 12, kRed, kWhite},
    };
    // The cases share one results folder, so each has a letter of its own and cannot find the
    // output of another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Input(c.input, c.width, c.height);
        std::vector<std::string> arguments = {"-in", c.input, "-out", "results"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RunResult result = Run(arguments);
        ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.errors;
        // A successful run has to leave stderr empty.
        EXPECT_EQ(result.errors, "");
        const std::filesystem::path output = results() / c.output;
        const int type = PictureFormatFromName(c.output);
        EXPECT_TRUE(HasSignatureOf(Bytes(output), type)) << c.output;
        const Picture back = ReadBack(output);
        EXPECT_EQ(back.Width(), c.outWidth);
        EXPECT_EQ(back.Height(), c.outHeight);
        // The points lie in the middle of a quarter, away from edges that scaling blends: (8, 6)
        // and (24, 18) for 32 x 24. The tolerance allows for lossy and palette types.
        EXPECT_TRUE(Near(back.PixelAt(c.outWidth / 4, c.outHeight / 4), c.topLeft, 48));
        EXPECT_TRUE(Near(back.PixelAt(c.outWidth * 3 / 4, c.outHeight * 3 / 4), c.bottomRight, 48));
    }
}

TEST_F(ConverterProgram, ResizesAPhotoToAPngOf800PixelsWide) {
    Picture photo = picture_test::Filled(1600, 1200, kBlue);
    photo.image().fillColor(picture_test::ToColour(kGreen));
    // The corners are inclusive, so columns 0 to 799 turn green and the right half stays blue.
    // Halving the width moves the border to column 400, between the two points checked below.
    photo.image().draw(Magick::DrawableRectangle(0, 0, 799, 1199));
    ASSERT_TRUE(picture_test::WritePicture(photo, picture::kPictureJpeg, work() / "photo.jpg"));
    const RunResult result =
        Run({"-in", "photo.jpg", "-out", "results", "-outformat", "png", "-w", "800", "-aspect"});
    ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.errors;
    const Picture back = ReadBack(results() / "photo.png");
    EXPECT_TRUE(HasSignatureOf(Bytes(results() / "photo.png"), picture::kPicturePng));
    EXPECT_EQ(back.Width(), 800);
    EXPECT_EQ(back.Height(), 600);
    EXPECT_TRUE(Near(back.PixelAt(200, 300), kGreen, 48));
    EXPECT_TRUE(Near(back.PixelAt(600, 300), kBlue, 48));
}

TEST_F(ConverterProgram, PutsThePictureOnACanvasOfTheGivenColour) {
    Input("photo.png", 40, 40);
    // No shell stands between the test and the program, so the quotes arrive as part of the names
    // and the program itself has to remove them.
    const RunResult result = Run({"-in", "\"photo.png\"", "-out", "\"results\"", "-cw", "60", "-ch",
                                  "50", "-cc", "#FF0000"});
    ASSERT_EQ(result.exitCode, std::optional<int>(0)) << result.errors;
    const Picture back = ReadBack(results() / "photo.png");
    EXPECT_EQ(back.Width(), 60);
    EXPECT_EQ(back.Height(), 50);
    // A 40 x 40 picture centred on 60 x 50 leaves bands of 10 columns at each side, and columns 2
    // and 57 lie in them. Nothing is scaled and PNG is lossless, so the colours have to match
    // exactly.
    EXPECT_EQ(back.PixelAt(2, 25), kRed);
    EXPECT_EQ(back.PixelAt(57, 25), kRed);
    // With 10 columns and 5 rows of border this is point (30, 35) of the picture, in its white
    // quarter.
    EXPECT_EQ(back.PixelAt(40, 40), kWhite);
}

TEST_F(ConverterProgram, TakesHostileNamesAsFileNamesOnly) {
    // ImageMagick can read a leading "|" as a command to run and "msl:" as a format prefix, so
    // both names have to reach it as plain file names.
    Input("|touch x.png");
    Input("msl:y.png");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-in", "|touch x.png", "-out", "results", "-suffix", "$(touch x)"},
             {"-in", "msl:y.png", "-out", "results", "-outformat", "|touch x"},
             {"-in", "|touch x.png", "-out", "results", "-outformat", "../../x"},
         }) {
        // The formats given here name no type, so the pictures stay PNG and each run succeeds.
        const RunResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, std::optional<int>(0)) << result.errors;
    }
    EXPECT_TRUE(std::filesystem::exists(results() / "|touch x $(touch x).png"));
    EXPECT_TRUE(std::filesystem::exists(results() / "msl:y.png"));
    EXPECT_TRUE(std::filesystem::exists(results() / "|touch x.png"));
    // The program runs in the work folder, so a "touch x" that was carried out would leave its
    // file here.
    EXPECT_FALSE(std::filesystem::exists(work() / "x"));
    EXPECT_FALSE(std::filesystem::exists(results() / "x"));
    // This is where "../../x" leads when it is followed from the results folder.
    EXPECT_FALSE(std::filesystem::exists(work().parent_path() / "x"));
}

TEST_F(ConverterProgram, FailsWithOneLineOnStderrAndExitCode1) {
    const std::filesystem::path input = Input("photo.png");
    // Kept to show at the end that none of the failing runs changed the input.
    const std::string before = Bytes(input);
    // The name promises a JPEG, so this gets past the type check and fails in decoding. The HEIC
    // file is turned down for its type.
    ASSERT_TRUE(platform::WriteWholeFile(work() / "broken.jpg", "not a jpeg"));
    ASSERT_TRUE(platform::WriteWholeFile(work() / "phone.heic", "heic bytes"));
    // "results/.." is the work folder under another spelling, so the overwrite check has to
    // compare the places and not the texts.
    const struct {
        std::vector<std::string> arguments;
        const char* reason;  // the start of the line after "postrel: "
    } cases[] = {
        // The output would be the input itself.
        {{"-in", "photo.png", "-out", "."}, "the output would overwrite the input"},
        {{"-in", "photo.png", "-out", "results/.."}, "the output would overwrite the input"},
        {{"-in", "missing.png", "-out", "results"}, "cannot read the file"},
        {{"-in", "broken.jpg", "-out", "results", "-outformat", "png"},
         "cannot decode the picture"},
        {{"-in", "phone.heic", "-out", "results", "-outformat", "png"}, "unsupported picture type"},
        {{"-in", "photo.png", "-out", "results", "-outformat", "webp"}, "unsupported picture type"},
        {{"-in", "photo.png", "-out", "missing-folder"}, "cannot write"},
        {{"-in", "photo.png", "-out", "results", "-suffix", "../x"}, "the suffix ../x cannot"},
    };
    for (const auto& c : cases) {
        // Positions 1 and 3 hold the input and the output folder, so each row has to begin with
        // "-in" and "-out" in this order.
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments[3]);
        const RunResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, std::optional<int>(1));
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(result.errors.rfind(std::string("postrel: ") + c.reason, 0), 0u) << result.errors;
        // Has to come before the next check: for empty text both of its sides would be npos, and
        // it would pass.
        ASSERT_FALSE(result.errors.empty());
        // The first line break is also the last character, so there is exactly one line.
        EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << result.errors;
    }
    EXPECT_EQ(Bytes(input), before);
    // A failed run must not leave an empty or half-written output either.
    EXPECT_TRUE(std::filesystem::is_empty(results()));
}

}  // namespace
