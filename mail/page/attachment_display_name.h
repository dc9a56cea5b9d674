#pragma once

#include <string>
#include <string_view>

namespace mail {

// An attachment name for display, without the invisible characters that file names drop
// (controls, direction marks and overrides, the byte order mark). Empty text and text that is
// not well-formed UTF-8 come back unchanged.
std::string CleanAttachmentName(std::string_view name);

}  // namespace mail
