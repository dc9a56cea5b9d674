/*
 * Puts new contents in place of a file by writing a temporary neighbour and renaming it over the
 * target, so readers see either the old file or the finished new one. A non-empty path_ marks a
 * temporary file that this object still has to rename or remove; the two helper functions rely on
 * that for cleanup when they return early.
 */
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// Longer extensions are left off the new file's name; the renderer only looks at short ones.
constexpr size_t kKeptExtensionBytes = 16;

}  // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& target) : target_(target) {
    if (target.empty() || !target.has_filename()) return;
    std::string extension = target.extension().native();
    if (extension.size() > kKeptExtensionBytes) extension.clear();
    const std::filesystem::path folder = target.parent_path();
    // Same folder as the target, because rename cannot cross file systems. For "out/page.html"
    // this gives "out/.mailvane-XXXXXX.html", and the suffix length 5 tells mkostemps where the
    // six X end.
    std::string pattern =
        (folder.empty() ? std::string(".") : folder.native()) + "/.mailvane-XXXXXX" + extension;
    const int fd = ::mkostemps(pattern.data(), static_cast<int>(extension.size()), O_CLOEXEC);
    if (fd < 0) return;
    file_ = Descriptor(fd);
    // mkostemps creates the file for its owner only; outputs are read by others as before.
    ::fchmod(fd, 0644);
    path_ = pattern;
}

ReplacementFile::~ReplacementFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

bool ReplacementFile::Commit() {
    if (path_.empty()) return false;
    // Closing comes before the rename, so a write error reported only by close leaves the target
    // untouched.
    const bool closed = !file_.valid() || file_.Close();
    if (closed && ::rename(path_.c_str(), target_.c_str()) == 0) {
        path_.clear();
        return true;
    }
    ::unlink(path_.c_str());
    path_.clear();
    return false;
}

bool WriteFileReplacing(const std::filesystem::path& target, std::string_view contents) {
    ReplacementFile file(target);
    if (!file.valid() || !WriteAll(file.descriptor(), contents)) return false;
    return file.Commit();
}

bool CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target) {
    Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return false;
    struct stat info;
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    ReplacementFile file(target);
    if (!file.valid()) return false;
    if (!CopyToEnd(in.get(), file.descriptor())) return false;
    return file.Commit();
}

}  // namespace platform
