#include "mail/engine/work_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <string>

#include "mail/engine/engine.h"
#include "platform/files.h"
#include "platform/temp_folders.h"

namespace mail {

// True when path lies strictly inside this user's engine tree (the tree itself does not count).
static bool IsInsideEngineTree(const std::filesystem::path& path);

namespace {

std::atomic<uint32_t> g_jobCounter{0};
// Keeps the making of a job folder (the temp root first) apart from the removal of an empty temp
// root, so that no thread's new job folder loses its root in between.
std::mutex g_tempRootMutex;
// Reserved job folders are made below the temp root without that lock, by the first file written
// into them; while any reservation is out, the root stays.
int g_reservedJobs = 0;

bool MakeFolder(const std::filesystem::path& folder) {
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::filesystem::path GetEngineUserRoot(bool create) {
    std::filesystem::path user = platform::PrivateUserTempFolder("Corvalent", create);
    if (user.empty()) return {};
    std::filesystem::path root = user / "Mailvane";
    if (create) MakeFolder(root);
    return root;
}

std::filesystem::path GetEngineTempRoot() {
    std::filesystem::path user = GetEngineUserRoot();
    if (user.empty()) return {};
    std::filesystem::path root = user / std::to_string(::getpid());
    MakeFolder(root);
    return root;
}

std::filesystem::path CreateJobFolder() {
    std::lock_guard<std::mutex> lock(g_tempRootMutex);
    std::filesystem::path root = GetEngineTempRoot();
    if (root.empty()) return {};
    uint32_t n = g_jobCounter.fetch_add(1, std::memory_order_relaxed) + 1;
    std::filesystem::path job = root / ("job_" + std::to_string(n));
    // A folder of that name can only be left over from an earlier process with the same id;
    // its files must not show up in this job.
    if (::mkdir(job.c_str(), 0700) != 0 && errno == EEXIST) {
        RemoveFolderTree(job);
        ::mkdir(job.c_str(), 0700);
    }
    return job;
}

std::filesystem::path ReserveJobFolder() {
    std::filesystem::path user = GetEngineUserRoot();
    if (user.empty()) return {};
    {
        std::lock_guard<std::mutex> lock(g_tempRootMutex);
        ++g_reservedJobs;
    }
    uint32_t n = g_jobCounter.fetch_add(1, std::memory_order_relaxed) + 1;
    std::filesystem::path job = user / std::to_string(::getpid()) / ("job_" + std::to_string(n));
    if (platform::PathExists(job)) RemoveFolderTree(job);
    return job;
}

void RemoveFolderTree(const std::filesystem::path& folder) { platform::RemoveTree(folder); }

void RemoveJobFolder(const std::filesystem::path& job) {
    if (job.empty()) return;
    RemoveFolderTree(job);
    RemoveTempRootIfEmpty();
}

void RemoveReservedJobFolder(const std::filesystem::path& job) {
    if (job.empty()) return;
    RemoveFolderTree(job);
    {
        std::lock_guard<std::mutex> lock(g_tempRootMutex);
        --g_reservedJobs;
    }
    RemoveTempRootIfEmpty();
}

void RemoveTempRootIfEmpty() {
    std::filesystem::path user = GetEngineUserRoot(false);
    if (user.empty()) return;
    std::lock_guard<std::mutex> lock(g_tempRootMutex);
    if (g_reservedJobs > 0) return;
    // rmdir removes only an empty folder: a job folder still in use keeps the root.
    ::rmdir((user / std::to_string(::getpid())).c_str());
}

bool IsInsideEngineTree(const std::filesystem::path& path) {
    if (path.empty()) return false;
    std::filesystem::path root = GetEngineUserRoot(false);
    if (root.empty()) return false;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return false;
    absolute = absolute.lexically_normal();
    if (!absolute.has_filename()) absolute = absolute.parent_path();
    // The folders above the final name are resolved, so that a link inside the tree cannot lead
    // the removal somewhere else; the final name itself is removed without being followed.
    std::filesystem::path parent = std::filesystem::canonical(absolute.parent_path(), error);
    if (error) return false;
    std::filesystem::path realRoot = std::filesystem::canonical(root, error);
    if (error) return false;
    std::filesystem::path relative = (parent / absolute.filename()).lexically_relative(realRoot);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace mail

void CleanupWorkFolder(const char* folder) {
    if (folder == nullptr || *folder == '\0') return;
    std::filesystem::path path(folder);
    if (!mail::IsInsideEngineTree(path)) return;
    mail::RemoveFolderTree(path);
    mail::RemoveTempRootIfEmpty();
}
