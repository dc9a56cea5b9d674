#pragma once

#include <string>
#include <string_view>

namespace mail {

// The text with every "%" followed by two hexadecimal digits replaced by the byte of that value.
// Any other "%" is kept, and "+" stays "+".
std::string PercentDecode(std::string_view text);

}  // namespace mail
