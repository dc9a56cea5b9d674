#pragma once

#include <cstdint>

namespace platform {

// True when a process with this id may be running: kill(pid, 0) succeeds or is refused for lack
// of permission. Ids that are no valid pid (0, or beyond the kernel's range) give false.
bool ProcessMayBeRunning(uint64_t pid);

}  // namespace platform
