#pragma once

// Logs the first C++ exception thrown in the process, once, as "ui.throw" with the stack of the
// throw: a throw that is caught somewhere deep down still leaves a trace in the log.

#include <cstdint>
#include <span>
#include <string>

namespace app {

inline constexpr int kThrowLogFrames = 16;
// Frames this close above the executable's load address are written as offsets from it.
inline constexpr uintptr_t kThrowLogModuleSpan = 0x4000000;

// From now on the first throw of the process writes its line (every later one passes untouched).
// Calling it again changes nothing.
void InstallThrowLogger();

// The details of the "ui.throw" line: "base=0x<16 hex> frames=<n> " and one piece per frame,
// "+<hex offset> " inside the module's span, else "[0x<16 hex>] ".
std::string FormatThrowDetails(uintptr_t base, std::span<const uintptr_t> frames);

}  // namespace app
