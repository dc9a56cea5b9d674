/*
 * Assembles the converter's help as a list of lines and joins them into one string, with the
 * caller's program name in the synopsis and the examples. RunStartup sends the result to its error
 * output or to the usage box.
 */
#include "app/startup/usage_text.h"

#include <vector>

namespace app {

std::string CommandLineUsageText(std::string_view programName) {
    const std::string name(programName);
    // The blanks at both ends separate this from the name before it and the options after it.
    const std::string in = " -in \"c:\\in\\file.jpg\" -out \"d:\\results\" ";
    // One entry is one output line, with a tab between an option and its explanation. Adjacent
    // literals without a comma form a single entry, as for -ch and -cc, so a dropped comma merges
    // two lines without an error.
    const std::vector<std::string> lines = {
        "Usage of command line converter:",
        name + " -in \"inputFile\" -out \"outputFolder\" [options]",
        "Where [options] are",
        "-w Width:\twidth of the resulting image in pixels",
        "-h Height:\theight of the resulting image in pixels",
        "-outformat [jpeg|gif|bmp|png|pcx|tif|tga]:\tformat of output image",
        "-aspect:\tMaintain original aspect ratio",
        "-switchSides:\tSwitch width and height to match long sides",
        "-smartCrop:\tSmart cropping",
        "-heightPriority:\tPredefine height",
        "-notSmaller:\tDo not resize when original size is less then a new one",
        "-autorotate:\tAutorotate image using Exif information",
        "-grayscale:\tConvert to grayscale",
        "-cw Canvas Width:\tEnable the canvas resizing. Width of the canvas for resulting image.",
        "-ch Canvas Height:\tEnable the canvas resizing. Height of the canvas for resulting "
        "image.",
        "-cc Canvas Color:\tEnable the canvas resizing. Color of the canvas (In #RRGGBB format, "
        "#FF0000 - Red). Default value is #FFFFFF - White.",
        "-autobalance:\tAuto-balance",
        "-interpolation:\tInterpolation mode (1-18, see program help for details)",
        "-suffix Suffix:\tRename output file - add a suffix",
        "-------------",
        "Examples",
        "1) " + name + in + "-w 1024 -h 768 -aspect -notSmaller",
        "2) " + name + in + "-aspect -outformat png -autorotate",
        "3) " + name + in + "-aspect -w 800 -h 600 -cw 800 -ch 600 -cc #FFFFFF",
    };
    std::string text;
    for (const std::string& line : lines) {
        // The break goes before a line, so the text does not end with one.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}  // namespace app
