#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mail {

// Where a character reference stands decides one rule of HTML: inside an attribute value, a
// legacy name without ";" that is followed by "=" or a letter or digit stays as written.
enum class ReferenceContext { kText, kAttribute };

// Decodes the character reference that starts with the "&" at text[pos], the way an HTML5 parser
// does: numeric forms with or without ";" and with any number of leading zeros (invalid values
// become U+FFFD, 0x80-0x9F are read as Windows-1252), named forms including the legacy names that
// may omit ";". Appends the decoded UTF-8 to out and returns the number of bytes consumed, or 0
// (and appends nothing) when no reference starts there.
size_t DecodeCharacterReference(std::string_view text, size_t pos, ReferenceContext context,
                                std::string& out);

// The whole text with every character reference decoded.
std::string DecodeCharacterReferences(std::string_view text,
                                      ReferenceContext context = ReferenceContext::kText);

}  // namespace mail
