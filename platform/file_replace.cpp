#include "platform/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor.h"

namespace platform {
namespace {

// Removes the temp file, keeping the errno of the failure.
bool Abandon(const std::filesystem::path& temp) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return false;
}

}  // namespace

bool ReplaceFileThroughTemp(const std::filesystem::path& target, const std::filesystem::path& temp,
                            std::string_view bytes, mode_t mode,
                            const std::function<void()>& beforeRename) {
    Descriptor out(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!out.valid()) return false;
    if (!WriteAll(out.get(), bytes) || ::fsync(out.get()) != 0 || !out.Close())
        return Abandon(temp);
    if (beforeRename) beforeRename();
    if (::rename(temp.c_str(), target.c_str()) != 0) return Abandon(temp);
    return true;
}

}  // namespace platform
