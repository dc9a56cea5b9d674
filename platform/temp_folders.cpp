#include "platform/temp_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/descriptor.h"
#include "platform/environment.h"

namespace platform {

std::filesystem::path SystemTempFolder() {
    if (auto tmpdir = ReadEnvironment("TMPDIR")) {
        std::filesystem::path candidate(*tmpdir);
        struct stat info;
        if (candidate.is_absolute() && ::stat(candidate.c_str(), &info) == 0 &&
            S_ISDIR(info.st_mode)) {
            return candidate;
        }
    }
    return "/tmp";
}

std::filesystem::path PrivateUserTempFolder(std::string_view prefix, bool create) {
    std::filesystem::path folder =
        SystemTempFolder() / (std::string(prefix) + "-" + std::to_string(::geteuid()));
    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return KeepOwnFolderPrivate(folder) ? folder : std::filesystem::path();
}

bool KeepOwnFolderPrivate(const std::filesystem::path& folder) {
    // Checked and changed through one descriptor, so that nothing swapped in at the path between
    // the two steps is changed instead.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    if (!dir.valid() || ::fstat(dir.get(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
    if ((info.st_mode & 077) == 0) return true;
    return ::fchmod(dir.get(), 0700) == 0;
}

}  // namespace platform
