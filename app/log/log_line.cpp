/*
 * Formats log lines, measures UTF-8 text in UTF-16 units and derives the product name, working on
 * its arguments alone without shared state.
 */
#include "app/log/log_line.h"

#include <cstdio>

namespace app {

namespace {

// Bytes from 0x80 up pass unchanged, which keeps multi-byte UTF-8 characters intact.
void AppendOneLine(std::string& line, std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        line.push_back(byte < 0x20 || byte == 0x7F ? ' ' : c);
    }
}

// The length of the UTF-8 sequence that starts with this byte; 0 for a byte that cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would lie beyond
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string FormatLogLine(const LogTime& time, std::string_view product, std::string_view version,
                          std::string_view tag, std::string_view details) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u | ",
                  static_cast<unsigned>(time.year), static_cast<unsigned>(time.month),
                  static_cast<unsigned>(time.day), static_cast<unsigned>(time.hour),
                  static_cast<unsigned>(time.minute), static_cast<unsigned>(time.second));
    std::string line = stamp;
    // The 8 covers the blank, two separators of three characters and the line feed.
    line.reserve(line.size() + product.size() + version.size() + tag.size() + details.size() + 8);
    AppendOneLine(line, product);
    line.push_back(' ');
    AppendOneLine(line, version);
    line += " | ";
    AppendOneLine(line, tag);
    line += " | ";
    AppendOneLine(line, details);
    line.push_back('\n');
    return line;
}

std::string_view CutToUtf16Units(std::string_view text, size_t maxUnits) {
    size_t units = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        // The length test comes before the loop so that a sequence truncated by the end of the
        // text is never read past it.
        bool wellFormed = length != 0 && at + length <= text.size();
        for (size_t i = 1; wellFormed && i < length; ++i) {
            wellFormed = (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
        }
        // Advancing by a single byte lets decoding pick up again at the very next one.
        if (!wellFormed) length = 1;
        // A four-byte character needs a surrogate pair. With maxUnits 2, "a" followed by such a
        // character would need 3 units, so only "a" is kept.
        const size_t needed = wellFormed && length == 4 ? 2 : 1;
        if (units + needed > maxUnits) break;
        units += needed;
        at += length;
    }
    return text.substr(0, at);
}

std::string ProductNameFromProgramFile(std::string_view programFile) {
    const size_t slash = programFile.rfind('/');
    std::string_view name =
        slash == std::string_view::npos ? programFile : programFile.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // "/opt/tool.v2.bin" gives "tool.v2", while ".tool" stays whole.
    if (dot != std::string_view::npos && dot != 0) name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace app
