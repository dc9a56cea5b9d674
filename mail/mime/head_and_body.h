#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mail/mime/text_lines.h"

namespace mail {

// Header fields in the order of the text; names may repeat.
using HeaderFieldList = std::vector<HeaderField>;

// Splits a message or part text at its first blank line into header fields (in text order, names
// may repeat) and the body, a view into the text. A text without a blank line is all head. When
// the first paragraph is neither a header block (well-formed fields outnumbering its other lines)
// nor a part head with a Content-Type field, as with a plain text, the body is the whole text,
// so no paragraph is lost; the fields read from it are still given.
void SplitHeadAndBody(std::string_view text, HeaderFieldList& fields, std::string_view& body);

// The value of the first field whose name equals the given one without regard to ASCII case;
// empty when there is none.
std::string PickHeaderField(const HeaderFieldList& fields, std::string_view name);

}  // namespace mail
