#pragma once

#include <string>
#include <string_view>

#include "mail/text/html_entities.h"

namespace mail {

// Rewrites CSS as written (no decoding) into a harmless form: every "url(...)" and
// "image-set(...)" call becomes "none", then "expression", "@import", "behavior", "-moz-binding",
// "javascript:" and "vbscript:" become blocked words. Matching ignores ASCII case.
std::string NeutralizeCss(std::string_view css);

// True when the screening form of the CSS still holds "url(", "image-set(", "expression(",
// "@import", "behavior", "-moz-binding", "javascript:" or "vbscript:". The context says how a
// browser decodes character references in it: a style attribute decodes them as an attribute
// value, a style element inside SVG or MathML as text.
bool IsUnsafeCss(std::string_view css, ReferenceContext context = ReferenceContext::kAttribute);

}  // namespace mail
