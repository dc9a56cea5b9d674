#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace mail {

// A line of a multipart body that is a boundary delimiter.
struct DelimiterLine {
    size_t lineStart = 0;
    size_t nextLineStart = 0;  // after the LF; the end of the range for a last line without LF
    bool closing = false;      // the delimiter followed by "--"
};

// Appends a record for every line of [from, to) that is the delimiter ("--" and the boundary) or
// the delimiter and "--", followed by nothing but spaces and tabs and one CR at its end.
void FindDelimiterLines(std::string_view text, size_t from, size_t to, std::string_view delimiter,
                        std::vector<DelimiterLine>& out);

// The byte range of one child part of a multipart.
struct ChildPartSpan {
    size_t start = 0;
    size_t end = 0;
};

// The children of a multipart whose body ends at end, given its delimiter lines: each runs from
// the line after a delimiter to the next delimiter line, without the line break before it, and
// the children stop at the closing delimiter. When the closing delimiter is missing, the last
// child runs to the end of the body, as mail readers take a cut-off message. Empty children are
// left out; the preamble and the epilogue are never children.
std::vector<ChildPartSpan> ChildPartSpans(std::string_view text,
                                          const std::vector<DelimiterLine>& delimiters, size_t end);

}  // namespace mail
