#pragma once

#include <filesystem>
#include <string>

#include "platform/descriptor.h"

namespace platform {

// The lock file's name inside the runtime folder (platform/runtime_folder.h).
inline constexpr const char* kInstanceLockFileName = "Corvalent Postrel.lock";

// Keeps one copy of the program per user: the first copy holds an flock on the lock file for its
// whole life. The kernel frees the lock when the holder ends in any way (kill -9 included), so a
// lock is never stale. The descriptor is close-on-exec, so child processes never inherit it.
class InstanceLock {
public:
    enum class State {
        Acquired,       // this process is the first copy
        HeldElsewhere,  // another process holds the lock: a copy is running
        Unavailable,    // the lock file could not be opened or locked (see error())
    };

    // Opens (creating it with mode 0600 when missing) and tries to lock the file without
    // waiting. A symbolic link, anything but a regular file or a file of another owner at the
    // path is not used.
    static InstanceLock TryAcquire(const std::filesystem::path& lockFile);

    InstanceLock(InstanceLock&&) noexcept = default;
    InstanceLock& operator=(InstanceLock&&) noexcept = default;

    State state() const { return state_; }
    bool acquired() const { return state_ == State::Acquired; }
    // Why the lock is Unavailable; empty otherwise.
    const std::string& error() const { return error_; }

private:
    InstanceLock(State state, Descriptor file, std::string error)
        : state_(state), file_(std::move(file)), error_(std::move(error)) {}

    State state_;
    Descriptor file_;
    std::string error_;
};

}  // namespace platform
