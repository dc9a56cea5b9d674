/*
 * Cuts a text into lines and reads header fields from them. SplitLines yields views, so the text
 * must outlive the lines; joining each content and break in order gives the text back byte for
 * byte. UnfoldHeaderField copies its result into strings and reports how many lines it took, so a
 * caller can step to the next field.
 */
#include "mail/mime/text_lines.h"

#include "mail/text/text_helpers.h"

namespace mail {

std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos) {
            lines.push_back({text.substr(pos), {}});
            break;
        }
        size_t end = lf;
        // The test against pos keeps an empty line from looking back into the line before. One CR
        // at most goes to the break: "a\r\r\n" gives the content "a\r".
        if (end > pos && text[end - 1] == '\r') --end;
        lines.push_back({text.substr(pos, end - pos), text.substr(end, lf + 1 - end)});
        pos = lf + 1;
    }
    return lines;
}

bool UnfoldHeaderField(const std::vector<TextLine>& lines, size_t index, HeaderField& field) {
    if (index >= lines.size()) return false;
    std::string_view first = lines[index].content;
    // A line that starts with a blank continues an earlier field, so no field can start here. On
    // this and every other false return, field is left untouched.
    if (first.empty() || first.front() == ' ' || first.front() == '\t') return false;
    size_t colon = first.find(':');
    if (colon == std::string_view::npos) return false;
    field.name = TrimSpace(first.substr(0, colon));
    field.value = TrimSpace(first.substr(colon + 1));
    field.lineCount = 1;
    for (size_t i = index + 1; i < lines.size(); ++i) {
        std::string_view line = lines[i].content;
        // "Subject: a" followed by a tab and "b" gives the value "a b" and a lineCount of 2. An
        // empty line ends the field, and with it the header block.
        if (line.empty() || (line.front() != ' ' && line.front() != '\t')) break;
        field.value += ' ';
        field.value += TrimSpaceView(line);
        ++field.lineCount;
    }
    return true;
}

}  // namespace mail
