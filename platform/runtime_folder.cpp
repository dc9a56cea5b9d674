#include "platform/runtime_folder.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/environment.h"
#include "platform/temp_folders.h"

namespace platform {
namespace {

std::filesystem::path SessionRuntimeFolder() {
    auto base = ReadEnvironment("XDG_RUNTIME_DIR");
    if (!base || base->empty()) return {};
    std::filesystem::path session(*base);
    struct stat info;
    if (!session.is_absolute() || ::stat(session.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return {};
    }
    std::filesystem::path folder = session / "corvalent";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return KeepOwnFolderPrivate(folder) ? folder : std::filesystem::path();
}

}  // namespace

std::filesystem::path RuntimeFolder() {
    std::filesystem::path folder = SessionRuntimeFolder();
    if (!folder.empty()) return folder;
    return PrivateUserTempFolder("corvalent");
}

}  // namespace platform
