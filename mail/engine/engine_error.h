#pragma once

#include <string>
#include <string_view>

namespace mail {

// The calling thread's engine error text, read by GetLastEngineError.
void SetLastEngineError(std::string_view text);

// The text of the exception being handled, for the error text of the failure it ends: its
// what() text, or "Unexpected failure." for one of no standard type. Call it only inside a catch
// block.
std::string CurrentExceptionText();

}  // namespace mail
