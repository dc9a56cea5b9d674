#include "platform/disk_space.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <limits>

namespace platform {

std::optional<uint64_t> AvailableDiskBytes(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    struct statvfs info;
    if (::statvfs(path.c_str(), &info) != 0) return std::nullopt;
    const uint64_t blocks = info.f_bavail;
    const uint64_t blockSize = info.f_frsize;
    if (blockSize != 0 && blocks > std::numeric_limits<uint64_t>::max() / blockSize) {
        return std::numeric_limits<uint64_t>::max();
    }
    return blocks * blockSize;
}

bool OnSameFileSystem(const std::filesystem::path& first, const std::filesystem::path& second) {
    if (first.empty() || second.empty()) return false;
    struct stat a;
    struct stat b;
    if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev;
}

}  // namespace platform
