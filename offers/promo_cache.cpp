#include "offers/promo_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/descriptor.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/secure_random.h"

namespace offers {
namespace {

// A folder of ours at path: created 0700 when missing, then a real directory of this user.
bool EnsurePrivateFolder(const std::filesystem::path& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

// The folder opened without following a link, for the *at calls.
platform::Descriptor OpenFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return platform::Descriptor();
    return platform::Descriptor(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// A part-file name no one can guess in advance; O_EXCL keeps it from meeting an existing file.
std::string PartFileName(const std::string& name) {
    unsigned char random[8] = {};
    if (!platform::FillSecureRandom(random, sizeof random)) {
        const pid_t pid = ::getpid();
        std::copy_n(reinterpret_cast<const unsigned char*>(&pid), sizeof pid, random);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string part = "." + name + ".";
    for (unsigned char byte : random) {
        part.push_back(kHex[byte >> 4]);
        part.push_back(kHex[byte & 0x0F]);
    }
    return part + ".part";
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

std::filesystem::path PromoCacheFolderIn(const std::filesystem::path& base) {
    if (base.empty() || !base.is_absolute() || !platform::EnsureFolder(base)) return {};
    const std::filesystem::path maker = base / "corvalent";
    const std::filesystem::path promos = maker / "promos";
    if (!EnsurePrivateFolder(maker) || !EnsurePrivateFolder(promos)) return {};
    return promos;
}

std::filesystem::path PromoCacheFolder() {
    if (auto cache = platform::ReadEnvironment("XDG_CACHE_HOME");
        cache && std::filesystem::path(*cache).is_absolute()) {
        return PromoCacheFolderIn(*cache);
    }
    if (auto home = platform::ReadEnvironment("HOME");
        home && std::filesystem::path(*home).is_absolute()) {
        return PromoCacheFolderIn(std::filesystem::path(*home) / ".cache");
    }
    return {};
}

std::string PromoPictureFileName(int32_t id, std::string_view extension) {
    return "kelpromo" + std::to_string(id) + std::string(extension);
}

std::optional<std::string> ReadCachedPicture(const std::filesystem::path& folder,
                                             const std::string& name) {
    if (!IsPlainName(name)) return std::nullopt;
    const platform::Descriptor directory = OpenFolder(folder);
    if (!directory.valid()) return std::nullopt;
    const platform::Descriptor file(
        ::openat(directory.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid() || static_cast<uint64_t>(info.st_size) > kMaxPromoPictureBytes) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
        if (bytes.size() > kMaxPromoPictureBytes) return std::nullopt;
    }
    return bytes;
}

bool StoreCachedPicture(const std::filesystem::path& folder, const std::string& name,
                        std::string_view bytes) {
    if (!IsPlainName(name) || bytes.size() > kMaxPromoPictureBytes) return false;
    const platform::Descriptor directory = OpenFolder(folder);
    if (!directory.valid()) return false;
    const std::string partName = PartFileName(name);
    platform::Descriptor file(::openat(directory.get(), partName.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.valid()) return false;
    const bool written =
        platform::WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.Close();
    if (!written ||
        ::renameat(directory.get(), partName.c_str(), directory.get(), name.c_str()) != 0) {
        ::unlinkat(directory.get(), partName.c_str(), 0);
        return false;
    }
    return true;
}

void RemoveCachedPicture(const std::filesystem::path& folder, const std::string& name) {
    if (!IsPlainName(name)) return;
    const platform::Descriptor directory = OpenFolder(folder);
    if (directory.valid()) ::unlinkat(directory.get(), name.c_str(), 0);
}

}  // namespace offers
