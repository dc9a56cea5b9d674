#pragma once

#include <string>
#include <string_view>

namespace mail {

// Replaces the double quote, "&", "<" and ">" by their character references; every other byte
// is copied as it stands. For every text of a message or a file name that goes into a page.
std::string EscapeHtml(std::string_view text);
// The same, appended to target.
void AppendEscapedHtml(std::string& target, std::string_view text);
// A plain text as a page shows it: escaped, in a pre block whose lines wrap.
std::string PreformattedBlock(std::string_view text);

}  // namespace mail
