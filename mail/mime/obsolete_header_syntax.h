#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mail {

// The length of the field name of a line in the obsolete form with blanks (spaces, tabs)
// between the name and its colon ("Subject   : Hello"), counting up to the colon; 0 for any
// other line, a field line of the current form included.
size_t ObsoleteFieldNameLength(std::string_view line);

// Rewrites the fields of the header block at the start of the text that have blanks before their
// colon into the current form, "Subject: Hello", so every reader of header fields sees them. The
// block ends at its empty line, or earlier where the header mender ends it: at a line of blanks
// that folds nothing or a line that is no field, after which no field follows. The body keeps its
// bytes, "Total   : 5" after such a line included. True when the text changed.
bool MendObsoleteFieldNames(std::string& text);

}  // namespace mail
