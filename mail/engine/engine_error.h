#pragma once

#include <string_view>

namespace mail {

// The calling thread's engine error text, read by GetLastEngineError.
void SetLastEngineError(std::string_view text);

}  // namespace mail
