#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

// One field of a header block: the name as written and the value unfolded (line breaks removed,
// the white space that began each continuation line kept) and trimmed. Nothing is decoded.
struct RawHeaderField {
    std::string name;
    std::string value;
};

struct HeaderBlock {
    std::vector<RawHeaderField> fields;
    // Lines of the block that are neither a field nor the continuation of one (an mbox "From "
    // line, text without a colon, a name with blanks or 8-bit bytes, a continuation first line).
    size_t malformedLines = 0;
    // Offset of the body: just past the empty line that ends the block, or the text's end.
    size_t bodyOffset = 0;
};

// True for a header field name: one or more bytes from "!" to "~", none of them ":".
bool IsHeaderFieldName(std::string_view name);

// Reads the header block at the start of a message or part text. A line ends at LF; a CR before
// it is dropped.
HeaderBlock ReadHeaderBlock(std::string_view text);

// The value of the first field of that name (compared without regard to ASCII case), or nullptr.
const std::string* FindHeaderValue(const std::vector<RawHeaderField>& fields,
                                   std::string_view name);

// True when the text starts with something a rewrite may work on: a header block (after an
// mbox "From " line) whose well-formed fields outnumber its other lines. A plain text renamed to
// .eml has none, and "repairing" it would drop its first paragraph as malformed header lines.
bool HasHeaderBlock(std::string_view text);

}  // namespace mail
