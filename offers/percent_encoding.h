#pragma once

#include <string>
#include <string_view>

namespace offers {

// The UTF-8 text with every byte outside the unreserved characters of RFC 3986 (letters, digits,
// "-", ".", "_", "~") written as "%XX", so that a value can never end or split the query or the
// address part it is put into.
std::string PercentEncode(std::string_view utf8);
std::string PercentEncode(std::u16string_view text);

// The text with every "%XX" (two hex digits) turned back into its byte; anything else, a "%"
// without two hex digits after it included, stays as it is.
std::string PercentDecode(std::string_view text);

}  // namespace offers
