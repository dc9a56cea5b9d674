#include "platform/file_moves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/descriptor.h"

namespace platform {
namespace {

constexpr size_t kCopyBufferSize = size_t{1} << 20;

// Copies in pieces of at most bufferSize bytes.
bool CopyContents(int in, int out, size_t bufferSize) {
    // Not zeroed: every byte written is read first.
    auto buffer = std::make_unique_for_overwrite<char[]>(bufferSize);
    for (;;) {
        const ssize_t got = ::read(in, buffer.get(), bufferSize);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(out, std::string_view(buffer.get(), static_cast<size_t>(got)))) return false;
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
    // A small file takes a buffer of its own size (one byte more sees the end in the second read).
    const size_t bufferSize =
        std::min(kCopyBufferSize, static_cast<size_t>(std::max<off_t>(info.st_size, 0)) + 1);
    const bool copied =
        CopyContents(in.get(), out.get(), bufferSize) && (!sync || ::fsync(out.get()) == 0);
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

bool PlaceFileNoReplace(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (source.empty() || target.empty()) return false;
    struct stat info;
    if (::lstat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (!CopyMayMove(errno)) return false;
    return CopyFileExclusive(source, target);
}

}  // namespace platform
