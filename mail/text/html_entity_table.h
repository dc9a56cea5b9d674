#pragma once

#include <cstddef>

namespace mail {

// One named character reference of HTML, e.g. "amp" with its ";" form. Legacy names such as
// "amp" also appear without the semicolon, because parsers accept "&amp" on its own.
struct NamedCharacterReference {
    const char* name;     // without "&" and without ";"
    bool needsSemicolon;  // this row matches only "&name;"
    const char* utf8;     // the replacement text
};

// Sorted by name, then by needsSemicolon (false first).
extern const NamedCharacterReference kNamedCharacterReferences[];
extern const size_t kNamedCharacterReferenceCount;

}  // namespace mail
