#pragma once

#include <filesystem>

namespace mail {

// This user's engine tree, "<tmp>/Corvalent-<uid>/Mailvane"; empty when the per-user folder
// cannot be had safely. The folder is created when create is true.
std::filesystem::path GetEngineUserRoot(bool create = true);

// This process's temp root below the user tree: ".../Mailvane/<pid>"; created when missing.
// Empty when there is no usable temp folder.
std::filesystem::path GetEngineTempRoot();

// A new, empty job folder "job_<n>" below the temp root, n counting up from 1 per process and
// never reused; a leftover folder of that name is emptied first. Empty when there is no temp
// root. Creation failures surface at the first write.
std::filesystem::path CreateJobFolder();

// Removes a folder tree without following symbolic links; failures are silent.
void RemoveFolderTree(const std::filesystem::path& folder);

// Removes this process's temp root when nothing is left in it, so that no empty folder of a
// finished conversion stays behind.
void RemoveTempRootIfEmpty();

// Removes a job folder's tree, then the temp root when that has become empty.
void RemoveJobFolder(const std::filesystem::path& job);

// Owns a job folder and removes its tree (and an emptied temp root) when it goes out of scope.
class ScopedWorkFolder {
public:
    explicit ScopedWorkFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~ScopedWorkFolder() { RemoveJobFolder(folder_); }
    ScopedWorkFolder(const ScopedWorkFolder&) = delete;
    ScopedWorkFolder& operator=(const ScopedWorkFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace mail
