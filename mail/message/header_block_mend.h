#pragma once

#include <string>

namespace mail {

// Gives the MIME reader the header blocks that other mail readers see, by inserting text only
// (never removing a byte), so the bodies keep their bytes:
// - a header block that ends without an empty line, at a line of blanks or a line that is no
//   header field after which no field follows, gets an empty line before that line, so the text
//   from there on is the body, not lost to the headers;
// - a second and later Content-Type field of a block is renamed "X-Duplicate-Content-Type", so
//   the first one counts.
// This is done for the message's own header block and for the part headers of its multiparts,
// not inside attached messages. True when the text was changed.
bool MendHeaderBlocks(std::string& text);

}  // namespace mail
