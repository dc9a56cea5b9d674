/*
 * Feeds token lists through the program's option parser and checks the converter arguments made
 * from them. Values are handed on as the text that was typed, so numbers and colours are not
 * judged at this stage. Flags count by their presence alone.
 */
#include "picture/command_line_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace picture {
namespace {

// Parses first and converts second, because the conversion reads only the parsed options and not
// the tokens.
ConverterArguments ArgumentsOf(const std::vector<std::string>& tokens) {
    app::CommandLineOptions options;
    options.Parse(tokens);
    return ConverterArgumentsFromCommandLine(options);
}

TEST(ConverterArgumentsFromCommandLine, TakesFirstValuesAndFlags) {
    const ConverterArguments arguments = ArgumentsOf({"-in",
                                                      "\"/a b/photo.jpg\"",
                                                      "-out",
                                                      "/res",
                                                      "-outformat",
                                                      "png",
                                                      "-suffix",
                                                      "small",
                                                      "-w",
                                                      "800",
                                                      "600",
                                                      "-h",
                                                      "-20",
                                                      "-interpolation",
                                                      "18",
                                                      "-cw",
                                                      "900",
                                                      "-ch",
                                                      "700",
                                                      "-cc",
                                                      "#FF0000",
                                                      "-aspect",
                                                      "-heightPriority",
                                                      "-switchSides",
                                                      "-smartCrop",
                                                      "-notSmaller"});
    // The quotes around the path are still there, so whoever uses the value has to remove them.
    EXPECT_EQ(arguments.in, "\"/a b/photo.jpg\"");
    EXPECT_EQ(arguments.out, "/res");
    EXPECT_EQ(arguments.outformat, "png");
    EXPECT_EQ(arguments.suffix, "small");
    // Of the two values after "-w" the first counts, and "600" is dropped without an error.
    EXPECT_EQ(arguments.width, "800");
    // "-20" starts with a dash like an option name but is still taken as the value of "-h".
    EXPECT_EQ(arguments.height, "-20");
    EXPECT_EQ(arguments.interpolation, "18");
    EXPECT_EQ(arguments.canvasWidth, "900");
    EXPECT_EQ(arguments.canvasHeight, "700");
    EXPECT_EQ(arguments.canvasColour, "#FF0000");
    EXPECT_TRUE(arguments.aspect);
    EXPECT_TRUE(arguments.heightPriority);
    EXPECT_TRUE(arguments.switchSides);
    EXPECT_TRUE(arguments.smartCrop);
    EXPECT_TRUE(arguments.notSmaller);
}

TEST(ConverterArgumentsFromCommandLine, GivesTheDefaultsForAbsentOptionsAndValues) {
    // "-w" and "-cc" are given without a value: the option name behind them is none.
    const ConverterArguments arguments =
        ArgumentsOf({"-in", "photo.jpg", "-out", "/res", "-w", "-aspect", "-cc"});
    // Comparing with a default-constructed object keeps the test valid when a default changes.
    const ConverterArguments defaults;
    // "-aspect" follows "-w" directly. It is not swallowed as the width, and the check further
    // down shows that it still works as a flag.
    EXPECT_EQ(arguments.width, defaults.width);
    EXPECT_EQ(arguments.height, defaults.height);
    EXPECT_EQ(arguments.interpolation, defaults.interpolation);
    EXPECT_EQ(arguments.canvasWidth, defaults.canvasWidth);
    // "-cc" is the last token, so there is nothing behind it to read.
    EXPECT_EQ(arguments.canvasColour, defaults.canvasColour);
    // An absent format or suffix is empty text, so later code can tell that none was given.
    EXPECT_EQ(arguments.outformat, "");
    EXPECT_EQ(arguments.suffix, "");
    EXPECT_TRUE(arguments.aspect);
    EXPECT_FALSE(arguments.heightPriority);
    EXPECT_FALSE(arguments.switchSides);
    EXPECT_FALSE(arguments.smartCrop);
    EXPECT_FALSE(arguments.notSmaller);
}

}  // namespace
}  // namespace picture
