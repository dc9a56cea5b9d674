#pragma once

#include <optional>
#include <string>

namespace platform {

// The value of an environment variable, read afresh at every call. Unset, and values longer than
// maxLength bytes (which no setting of ours needs), give nullopt; a set but empty variable gives
// "".
std::optional<std::string> ReadEnvironment(const char* name, size_t maxLength = 4095);

}  // namespace platform
