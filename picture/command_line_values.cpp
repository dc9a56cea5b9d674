#include "picture/command_line_values.h"

#include <climits>

#include "picture/picture_format.h"

namespace picture {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UnquoteOption(std::string_view value) {
    if (!value.empty() && value.front() == '"') value.remove_prefix(1);
    if (!value.empty() && value.back() == '"') value.remove_suffix(1);
    while (!value.empty() && IsSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsSpace(value.back())) value.remove_suffix(1);
    return std::string(value);
}

int ReadDecimalOption(std::string_view value) {
    size_t i = 0;
    while (i < value.size() && IsSpace(value[i])) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    long long number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        number = number * 10 + (value[i] - '0');
        if (number > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) number = -number;
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

Rgb CanvasColourFromOption(std::string_view value) {
    const Rgb white{255, 255, 255};
    if (value.empty() || value.front() != '#') return white;
    uint8_t bytes[3];
    for (size_t i = 0; i < 3; ++i) {
        const size_t at = 1 + 2 * i;
        if (at + 1 >= value.size()) return white;
        const int high = HexDigit(value[at]);
        const int low = HexDigit(value[at + 1]);
        if (high < 0 || low < 0) return white;
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Rgb{bytes[0], bytes[1], bytes[2]};
}

OutputTarget MakeCommandLineOutputPath(const std::filesystem::path& input,
                                       std::string_view outValue, std::string_view suffixValue,
                                       std::string_view formatValue) {
    OutputTarget target;
    std::string path = UnquoteOption(outValue);
    // An empty folder would put the output at the root of the file system.
    if (path.empty()) target.error = "no output folder given";
    if (path.empty() || path.back() != '/') path += '/';
    path += input.filename().stem().string();
    const std::string suffix = UnquoteOption(suffixValue);
    // The suffix is part of the file name: a "/" in it would put the output in another folder.
    if (suffix.find('/') != std::string::npos && target.error.empty()) {
        target.error = "the suffix " + suffix + " cannot be part of a file name";
    }
    if (!suffix.empty()) path += " " + suffix;

    std::string extension = input.filename().extension().string();
    const std::string format = UnquoteOption(formatValue);
    // The value must be an extension by itself: "x.png" or "png/x" names no type. A format that
    // names no type keeps the input's extension, and so its type.
    const bool plain = format.find_first_of("./") == std::string::npos;
    const int type = plain ? PictureFormatFromExtension(format) : kPictureUnknown;
    if (type != kPictureUnknown && !CanWritePictureType(type)) {
        if (target.error.empty()) target.error = kUnsupportedPictureType;
    } else if (type != kPictureUnknown) {
        extension = "." + format.substr(0, 3);
        if (PictureFormatFromExtension(extension.substr(1)) != type) extension = "." + format;
    }
    path += extension;
    target.path = path;
    target.type = PictureFormatFromName(path);
    if (target.error.empty() && !CanWritePictureType(target.type)) {
        target.error = kUnsupportedPictureType;
    }
    return target;
}

}  // namespace picture
