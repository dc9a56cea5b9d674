#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "mail/text/html_entities.h"

namespace mail {

// The screening form of a text, which the sanitiser inspects and never writes out: character
// references decoded the way an HTML parser decodes them in the given context, then CSS escapes
// decoded (code points 1-127 give their byte, others "?"), CSS comments removed, every byte from
// 0x00 to 0x20 removed and "A"-"Z" lower-cased.
std::string NormalizeForScreening(std::string_view text,
                                  ReferenceContext context = ReferenceContext::kAttribute);

// True when any of the lower-case patterns occurs in the screening form of the text, or in the
// same form with CSS comments left in: a "/*" inside a CSS string starts no comment, so removing
// comments alone could hide a pattern that a browser sees.
bool ScreeningFormContains(std::string_view text, ReferenceContext context,
                           std::initializer_list<std::string_view> lowerPatterns);

}  // namespace mail
