#include "shell/intake/folder_walk.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "shell/intake/message_file.h"

namespace shell {
namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

// The folder's device and inode, following links; false when it cannot be looked at.
bool IdentityOf(const std::filesystem::path& folder, FolderIdentity& identity) {
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    identity = {info.st_dev, info.st_ino};
    return true;
}

// The folder's entries in name order; empty when it cannot be read.
std::vector<std::filesystem::path> EntriesOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    std::error_code failure;
    std::filesystem::directory_iterator it(folder, failure);
    for (const std::filesystem::directory_iterator end; !failure && it != end;
         it.increment(failure)) {
        entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end(),
              [](const std::filesystem::path& a, const std::filesystem::path& b) {
                  return a.filename().native() < b.filename().native();
              });
    return entries;
}

struct Frame {
    std::vector<std::filesystem::path> entries;
    size_t next = 0;
};

}  // namespace

FolderWalkOutcome WalkFolder(const std::filesystem::path& folder, const FolderWalkOptions& options,
                             const std::atomic<bool>& cancel,
                             const std::function<void(const std::filesystem::path&)>& onFile) {
    FolderWalkOutcome outcome;
    std::set<FolderIdentity> walked;
    FolderIdentity identity;
    if (!IdentityOf(folder, identity)) return outcome;
    walked.insert(identity);
    // An explicit stack, so that a deep tree cannot exhaust the thread's stack.
    std::vector<Frame> stack;
    stack.push_back({EntriesOf(folder), 0});
    while (!stack.empty()) {
        if (cancel.load()) {
            outcome.cancelled = true;
            break;
        }
        Frame& frame = stack.back();
        if (frame.next == frame.entries.size()) {
            stack.pop_back();
            continue;
        }
        const std::filesystem::path entry = std::move(frame.entries[frame.next++]);
        std::error_code failure;
        const std::filesystem::file_status status = std::filesystem::status(entry, failure);
        if (failure) continue;
        if (std::filesystem::is_directory(status)) {
            if (options.recurse && IdentityOf(entry, identity) && walked.insert(identity).second) {
                stack.push_back({EntriesOf(entry), 0});
            }
        } else if (std::filesystem::is_regular_file(status) && IsMessageFile(entry)) {
            onFile(entry);
            ++outcome.filesFound;
            if (options.waitPerFile.count() > 0) std::this_thread::sleep_for(options.waitPerFile);
        }
    }
    return outcome;
}

}  // namespace shell
