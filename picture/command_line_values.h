#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "picture/picture_types.h"

// Reading the command-line converter's option values. Values come as the command line gives
// them: a quoted value keeps its quotes.
namespace picture {

// Removes one double quote at the start and one at the end, where present, then white space at
// both ends.
std::string UnquoteOption(std::string_view value);

// The value read like the C library's decimal conversion: optional white space and sign, then
// digits; anything else gives 0. Values beyond the int range are clamped.
int ReadDecimalOption(std::string_view value);

// The canvas colour of a "-cc" value: "#RRGGBB" (hexadecimal digits in either case). A value
// that does not begin with "#", or has fewer than three whole bytes behind it, gives white.
Rgb CanvasColourFromOption(std::string_view value);

// Where the converter writes: the "-out" folder (unquoted), the input's base name, " " and the
// suffix when one is given, and the extension. With a "-outformat" value naming a type that is
// written here, the extension is "." and its first three characters ("jpeg" gives ".jpe",
// "tiff" ".tif"), or the whole value where three characters would name another type ("wbmp").
// A value that names no type (also one holding "." or "/") keeps the input's extension. The
// type is what the output's extension names. error says why the run cannot write: a format or
// an input type that is not written here, an empty folder, a suffix holding "/". Nothing is
// ever cut off.
struct OutputTarget {
    std::filesystem::path path;
    int type = 0;
    std::string error;  // empty when the output can be written
};
OutputTarget MakeCommandLineOutputPath(const std::filesystem::path& input,
                                       std::string_view outValue, std::string_view suffixValue,
                                       std::string_view formatValue);

}  // namespace picture
