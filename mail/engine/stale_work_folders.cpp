/*
 * Clears what ended processes left in the user's engine tree, where a process folder is named by
 * its process id. A first pass only collects the folders whose process is gone; a second deletes
 * their job folders, so the listing of the tree has ended before anything is removed. The
 * once-only entry point wraps this and logs a count above zero.
 */
#include "mail/engine/stale_work_folders.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "mail/engine/engine_log.h"
#include "mail/engine/work_folders.h"
#include "platform/processes.h"

namespace mail {
namespace {

std::atomic<bool> g_cleanedUp{false};

bool IsProcessFolderName(const std::string& name) {
    if (name.empty() || name.size() > 10) return false;
    for (char c : name) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// is_directory follows links, so the second test is what keeps a link to a folder from counting.
bool IsRealFolder(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    return entry.is_directory(error) && !entry.is_symlink(error);
}

}  // namespace

int32_t RemoveStaleWorkFolders() {
    // Only looked at, not made: this process's own folder is never a stale one.
    const std::filesystem::path parent = GetEngineUserRoot();
    if (parent.empty()) return 0;
    const uint64_t ownPid = static_cast<uint64_t>(::getpid());
    const std::string ownName = std::to_string(ownPid);

    std::vector<std::filesystem::path> stale;
    std::error_code error;
    for (std::filesystem::directory_iterator it(parent, error), end; !error && it != end;
         it.increment(error)) {
        if (!IsRealFolder(*it)) continue;
        std::string name = it->path().filename().string();
        if (!IsProcessFolderName(name) || name == ownName) continue;
        // At most ten digits get here, so stoull can neither throw nor overflow.
        uint64_t pid = std::stoull(name);
        // Catches the own id written with leading zeros, such as 0042 for 42, which the name
        // comparison lets through.
        if (pid == ownPid) continue;
        if (pid != 0 && platform::ProcessMayBeRunning(pid)) continue;
        stale.push_back(it->path());
    }

    int32_t removed = 0;
    for (const auto& folder : stale) {
        std::vector<std::filesystem::path> jobs;
        std::error_code listError;
        for (std::filesystem::directory_iterator it(folder, listError), end;
             !listError && it != end; it.increment(listError)) {
            if (IsRealFolder(*it) && it->path().filename().string().rfind("job_", 0) == 0) {
                jobs.push_back(it->path());
            }
        }
        for (const auto& job : jobs) {
            RemoveFolderTree(job);
            ++removed;
        }
        std::error_code ignored;
        std::filesystem::remove(folder, ignored);  // only when nothing else is left inside
    }
    return removed;
}

void RemoveStaleWorkFoldersOnce() {
    // The flag flips before the work, so a second caller returns at once, even while the first is
    // still removing.
    if (g_cleanedUp.exchange(true)) return;
    int32_t removed = RemoveStaleWorkFolders();
    if (removed > 0) EngineLog("mailvane: stale work dirs removed: %d", removed);
}

}  // namespace mail
