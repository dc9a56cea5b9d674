#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace picture::detail {

// Writes the bytes as the file at target: into a new file of a random name in the same folder
// first, then renamed over the target, so a failed write never leaves a partial picture and a
// symbolic link at the target is replaced, not followed.
bool WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes,
                        std::string& error);

}  // namespace picture::detail
