#pragma once

#include <optional>
#include <string_view>

namespace mail {

// The header block at the start of a message text: after a UTF-8 byte-order mark, leading blank
// space and an mbox "From " separator line, from the first field line up to (not including) the
// first empty line, or to the end of the text. The block keeps the line break of its last line.
// nullopt when the first line there is no header field ("name:", or "name :" in the obsolete
// form).
std::optional<std::string_view> FindHeaderBlock(std::string_view text);

}  // namespace mail
