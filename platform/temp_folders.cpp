#include "platform/temp_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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
    uid_t user = ::geteuid();
    std::filesystem::path folder =
        SystemTempFolder() / (std::string(prefix) + "-" + std::to_string(user));
    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat info;
    if (::lstat(folder.c_str(), &info) != 0) return {};
    if (!S_ISDIR(info.st_mode) || info.st_uid != user) return {};
    return folder;
}

}  // namespace platform
