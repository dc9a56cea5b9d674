#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mail {

// The length of the field name of a line in the obsolete form with blanks (spaces, tabs)
// between the name and its colon ("Subject   : Hello"), counting up to the colon; 0 for any
// other line, a field line of the current form included.
size_t ObsoleteFieldNameLength(std::string_view line);

// Rewrites the fields of the header block at the start of the text (up to its first empty line)
// that have blanks before their colon into the current form, "Subject: Hello", so every reader
// of header fields sees them. The rest of the text keeps its bytes. True when the text changed.
bool MendObsoleteFieldNames(std::string& text);

}  // namespace mail
