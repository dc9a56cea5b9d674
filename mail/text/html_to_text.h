#pragma once

#include <string>
#include <string_view>

namespace mail {

// The text of an HTML page as a person reads it: tags dropped, the contents of title, style and
// script left out, character references decoded, white space collapsed outside pre, and a line
// ended at br and at the edges of p, div, tr, li, h1-h6, table and pre. Cells of a row are
// separated by a blank. Lines end in LF.
std::string HtmlToText(std::string_view html);

}  // namespace mail
