#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/descriptor.h"

namespace platform {
namespace {

// Empties the folder open at dirFd and removes the entry `name` of parentFd.
void RemoveEntryAt(int parentFd, const char* name);

void EmptyFolder(int dirFd) {
    // fdopendir takes ownership of its descriptor, so hand it a duplicate.
    int walkFd = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    if (walkFd < 0) return;
    DIR* dir = ::fdopendir(walkFd);
    if (dir == nullptr) {
        ::close(walkFd);
        return;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) RemoveEntryAt(dirFd, name.c_str());
}

void RemoveEntryAt(int parentFd, const char* name) {
    struct stat info;
    if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(info.st_mode)) {
        ::unlinkat(parentFd, name, 0);
        return;
    }
    // An empty folder goes at once, without a walk.
    if (::unlinkat(parentFd, name, AT_REMOVEDIR) == 0) return;
    int childFd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (childFd >= 0) {
        Descriptor child(childFd);
        EmptyFolder(child.get());
    }
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

}  // namespace

Descriptor OpenRegularFileForReading(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) return file;
    struct stat info;
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return Descriptor();
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return Descriptor();
    return file;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& contents) {
    contents.clear();
    Descriptor file = OpenRegularFileForReading(path);
    if (!file.valid()) return false;
    struct stat info;
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0) {
        contents.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            contents.clear();
            return false;
        }
        if (got == 0) return true;
        contents.append(buffer, static_cast<size_t>(got));
    }
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view contents) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) return false;
    bool ok = WriteAll(file.get(), contents);
    return file.Close() && ok;
}

bool WriteFileExclusive(const std::filesystem::path& path, std::string_view contents) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (file.get() < 0) return false;
    if (WriteAll(file.get(), contents) && file.Close()) return true;
    ::unlink(path.c_str());
    return false;
}

bool AppendToFile(const std::filesystem::path& path, std::string_view contents) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (file.get() < 0) return false;
    bool ok = WriteAll(file.get(), contents);
    return file.Close() && ok;
}

bool CopyFileOver(const std::filesystem::path& source, const std::filesystem::path& target) {
    Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return false;
    struct stat info;
    if (::fstat(in.get(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    Descriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0) return false;
    if (!CopyToEnd(in.get(), out.get())) return false;
    return ::close(out.release()) == 0;
}

bool EnsureFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    // The folder itself is tried first: its parents usually exist.
    if (::mkdir(folder.c_str(), 0777) == 0) return true;
    if (errno == ENOENT) {
        const std::filesystem::path parent = folder.parent_path();
        if (!parent.empty() && parent != folder && EnsureFolder(parent) &&
            ::mkdir(folder.c_str(), 0777) == 0) {
            return true;
        }
    }
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool EnsurePrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info;
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<uint64_t> RegularFileSize(const std::filesystem::path& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

bool PathExists(const std::filesystem::path& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

void RemoveTree(const std::filesystem::path& path) {
    if (path.empty()) return;
    // "a/b///" names the same folder as "a/b".
    std::string text = path.native();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    // An empty folder (or nothing at all) needs no walk; rmdir never follows a link at the path.
    if (::rmdir(text.c_str()) == 0 || errno == ENOENT) return;
    std::filesystem::path stripped(text);
    std::filesystem::path parent = stripped.parent_path();
    std::string name = stripped.filename().native();
    if (name.empty() || name == "." || name == "..") return;
    Descriptor parentFd(
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parentFd.get() < 0) return;
    RemoveEntryAt(parentFd.get(), name.c_str());
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return {};
    return program.parent_path();
}

std::filesystem::path InstalledDataFolder(const std::filesystem::path& programFolder) {
    if (programFolder.empty()) return {};
    return (programFolder / ".." / "share" / "postrel").lexically_normal();
}

}  // namespace platform
