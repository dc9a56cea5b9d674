#include "app/report/report_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor.h"

namespace app {
namespace {

constexpr uint64_t kFourGiB = 4ULL * 1024 * 1024 * 1024;

}  // namespace

bool ReadWholeFileLimited(const std::filesystem::path& path, std::string& bytes,
                          uint64_t sizeLimit) {
    bytes.clear();
    platform::Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) return false;
    struct stat info;
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size == 0 || size >= kFourGiB || size > sizeLimit) return false;
    std::string contents(static_cast<size_t>(size), '\0');
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t got = ::read(file.get(), contents.data() + done, contents.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    bytes = std::move(contents);
    return true;
}

bool ReadLogFileLimited(const std::filesystem::path& logFile, std::string& bytes,
                        uint64_t sizeLimit) {
    // The log's writers hold an flock on its folder for each line and rotation; an flock of our
    // own open folder waits for writers of this process as well as of others.
    platform::Descriptor folder(
        ::open(logFile.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) {
        while (::flock(folder.get(), LOCK_SH) != 0 && errno == EINTR) {
        }
    }
    return ReadWholeFileLimited(logFile, bytes, sizeLimit);
}

}  // namespace app
