#include "platform/processes.h"

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <limits>

namespace platform {

bool ProcessMayBeRunning(uint64_t pid) {
    // pid_t is signed; anything above its range would wrap into a group or "every process".
    if (pid == 0 || pid > static_cast<uint64_t>(std::numeric_limits<pid_t>::max())) return false;
    if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
    return errno != ESRCH;
}

}  // namespace platform
