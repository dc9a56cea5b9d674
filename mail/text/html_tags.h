#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mail {

// How the HTML readers of the engine (the sanitiser, the text export) find where a tag ends, read
// as an HTML parser tokenises it.

// True for a byte of a tag name after its first letter: ASCII letters and digits, ":", "-", "_"
// and ".".
bool IsTagNameChar(char c);

// The index of the ">" that ends a tag whose name ends just before from; npos when the text ends
// first. A quote opens a quoted stretch, in which ">" does not count, only where an attribute
// value begins (after "=" and any blanks); a quote anywhere else in the tag is an ordinary byte,
// so an apostrophe in an unquoted value or a name does not swallow the text after the tag.
size_t FindTagEnd(std::string_view html, size_t from);

// Where the first closing tag "</name" (name lower-case, matched without regard to ASCII case,
// not followed by a further tag-name character) at or after start begins, and the index just past
// the ">" that ends it (found as by FindTagEnd). Nothing when there is none or it does not end.
struct ClosingTag {
    size_t begin = 0;
    size_t end = 0;
};
std::optional<ClosingTag> FindClosingTag(std::string_view text, std::string_view lowerName,
                                         size_t start);

}  // namespace mail
