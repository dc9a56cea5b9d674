#pragma once

#include <string>
#include <string_view>

namespace mail {

// The HTML without image tags: every tag whose name begins with "img" (any case) is dropped from
// its "<" up to and including the next ">"; an unterminated one drops the rest of the text.
std::string RemoveImageTags(std::string_view html);

}  // namespace mail
