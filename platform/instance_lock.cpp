#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

InstanceLock InstanceLock::TryAcquire(const std::filesystem::path& lockFile) {
    auto unavailable = [&lockFile](const char* reason) {
        return InstanceLock(State::Unavailable, Descriptor(),
                            "cannot use the instance lock " + lockFile.string() + ": " + reason);
    };
    // O_NONBLOCK keeps a FIFO planted at the path from stalling the open.
    Descriptor file(
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    if (!file.valid()) return unavailable(std::strerror(errno));
    struct stat info;
    if (::fstat(file.get(), &info) != 0) return unavailable(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return unavailable("not a regular file");
    // Whoever owns the file can take its lock at will and keep every copy of ours waiting.
    if (info.st_uid != ::geteuid()) return unavailable("owned by another user");
    int result;
    do {
        result = ::flock(file.get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        if (errno == EWOULDBLOCK) return InstanceLock(State::HeldElsewhere, Descriptor(), {});
        return unavailable(std::strerror(errno));
    }
    return InstanceLock(State::Acquired, std::move(file), {});
}

}  // namespace platform
