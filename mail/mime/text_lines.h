#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

// One line of a text and the break that ended it: "\r\n", "\n", or "" for a last line without one.
struct TextLine {
    std::string_view content;
    std::string_view lineBreak;
};

// Cuts the text at every LF (a CR before the LF belongs to the break). A text that ends with a
// break gives no empty last line. The lines point into the text.
std::vector<TextLine> SplitLines(std::string_view text);

// A header field read from the lines: name and value trimmed, continuation lines joined with one
// space each, and the number of lines it took.
struct HeaderField {
    std::string name;
    std::string value;
    size_t lineCount = 0;
};

// Reads the field that starts at lines[index]. False when that line is empty, begins with a blank
// or tab, or holds no colon.
bool UnfoldHeaderField(const std::vector<TextLine>& lines, size_t index, HeaderField& field);

}  // namespace mail
