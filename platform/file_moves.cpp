#include "platform/file_moves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace platform {
namespace {

constexpr size_t kCopyBufferSize = size_t{1} << 20;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reported an error.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool CopyContents(int in, int out) {
    auto buffer = std::make_unique<char[]>(kCopyBufferSize);
    for (;;) {
        const ssize_t got = ::read(in, buffer.get(), kCopyBufferSize);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(out, buffer.get(), static_cast<size_t>(got))) return false;
    }
}

// The errors of renameat2 after which a copy can still do the move.
bool CopyMayMove(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

}  // namespace

bool MoveFileNoReplace(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (source.empty() || target.empty()) return false;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (!CopyMayMove(errno)) return false;
    return MoveByExclusiveCopy(source, target);
}

namespace {

// The exclusive copy; with sync, flushed to disk before the close.
bool CopyExclusive(const std::filesystem::path& source, const std::filesystem::path& target,
                   bool sync) {
    if (source.empty() || target.empty()) return false;
    Descriptor in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.get() < 0) return false;
    struct stat info;
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;

    Descriptor out(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777));
    if (out.get() < 0) return false;
    const bool copied = CopyContents(in.get(), out.get()) && (!sync || ::fsync(out.get()) == 0);
    if (!out.Close() || !copied) {
        // The target was created by this call (O_EXCL), so it is ours to remove.
        ::unlink(target.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool MoveByExclusiveCopy(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (!CopyExclusive(source, target, true)) return false;
    ::unlink(source.c_str());
    return true;
}

bool CopyFileExclusive(const std::filesystem::path& source, const std::filesystem::path& target) {
    return CopyExclusive(source, target, false);
}

}  // namespace platform
