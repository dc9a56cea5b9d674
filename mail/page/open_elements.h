#pragma once

#include <string>

namespace mail {

// Appends the end of what a message's body markup leaves open (an element, a comment, a raw-text
// element), innermost first, so that what a page puts after the body - the next message of a
// merged document among it - is never taken into it and hidden.
void CloseOpenElements(std::string& html);

}  // namespace mail
