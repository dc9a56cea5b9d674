#include "platform/descriptor.h"

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

constexpr size_t kWriteSlice = size_t{4} << 20;

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), std::min(bytes.size(), kWriteSlice));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace platform
