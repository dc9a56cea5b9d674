#pragma once

#include <string>
#include <string_view>

namespace mail {

// The text output of a message page or a combined document: the text of the HTML (HtmlToText)
// with the header rows read as "From: ...", a blank line between the header rows and the body,
// and a blank line between two messages.
std::string PageText(std::string_view html);

}  // namespace mail
