#include "platform/runtime_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor.h"
#include "platform/environment.h"
#include "platform/hand_over.h"
#include "platform/instance_lock.h"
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

// A lock or socket of another owner can only have been planted while the folder let others in.
// Left there, it would turn every later copy away (a foreign socket) or keep each copy from
// being the one that serves hand-overs (a foreign lock). The folder is ours and private now,
// so nobody else can put them back once they are gone.
void RemoveEntriesOfOtherOwners(const std::filesystem::path& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.valid()) return;
    for (const char* name : {kInstanceLockFileName, kHandOverSocketFileName}) {
        struct stat info;
        if (::fstatat(dir.get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (info.st_uid != ::geteuid() && !S_ISDIR(info.st_mode)) ::unlinkat(dir.get(), name, 0);
    }
}

}  // namespace

std::filesystem::path RuntimeFolder() {
    std::filesystem::path folder = SessionRuntimeFolder();
    if (folder.empty()) folder = PrivateUserTempFolder("corvalent");
    if (!folder.empty()) RemoveEntriesOfOtherOwners(folder);
    return folder;
}

}  // namespace platform
