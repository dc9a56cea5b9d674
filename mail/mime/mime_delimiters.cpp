/*
 * Finds the boundary lines of a multipart body and turns them into the byte ranges of its
 * children. FindDelimiterLines records offsets in text order, and ChildPartSpans relies on that
 * order to pair each delimiter with the next.
 */
#include "mail/mime/mime_delimiters.h"

namespace mail {

void FindDelimiterLines(std::string_view text, size_t from, size_t to, std::string_view delimiter,
                        std::vector<DelimiterLine>& out) {
    // Records are appended and out is not cleared. The offsets count from the start of text, not
    // from the start of the range.
    size_t lineStart = from;
    while (lineStart < to) {
        const size_t lf = text.find('\n', lineStart);
        const bool hasLf = lf != std::string_view::npos && lf < to;
        const size_t lineEnd = hasLf ? lf : to;
        const size_t nextLineStart = hasLf ? lf + 1 : to;

        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (line.starts_with(delimiter)) {
            // The padding is cut from what follows the delimiter only: a boundary may itself
            // end in a blank.
            std::string_view rest = line.substr(delimiter.size());
            if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) {
                rest.remove_suffix(1);
            }
            // The whole rest of the line must match, so with the delimiter "--b" a line "--bc" is
            // not taken for a boundary.
            if (rest.empty() || rest == "--") {
                out.push_back({lineStart, nextLineStart, !rest.empty()});
            }
        }
        lineStart = nextLineStart;
    }
}

std::vector<ChildPartSpan> ChildPartSpans(std::string_view text,
                                          const std::vector<DelimiterLine>& delimiters,
                                          size_t end) {
    std::vector<ChildPartSpan> children;
    for (size_t i = 0; i < delimiters.size(); ++i) {
        if (delimiters[i].closing) break;
        size_t childStart = delimiters[i].nextLineStart;
        size_t childEnd = i + 1 < delimiters.size() ? delimiters[i + 1].lineStart : end;
        // Just one line break belongs to the delimiter; earlier ones stay in the child.
        // "x\r\n\r\n" before a delimiter gives "x\r\n".
        if (childEnd > childStart && text[childEnd - 1] == '\n') {
            --childEnd;
            if (childEnd > childStart && text[childEnd - 1] == '\r') --childEnd;
        }
        if (childEnd > childStart) children.push_back({childStart, childEnd});
    }
    return children;
}

}  // namespace mail
