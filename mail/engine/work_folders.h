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

// The path of a new job folder like CreateJobFolder's, without making it: the first file written
// below it makes the folder, so a job that writes nothing costs no folder. A leftover folder of
// that name is removed. The temp root stays while the reservation is out. Empty when there is no
// temp root; otherwise end it with RemoveReservedJobFolder.
std::filesystem::path ReserveJobFolder();

// Removes a folder tree without following symbolic links; failures are silent.
void RemoveFolderTree(const std::filesystem::path& folder);

// Removes this process's temp root when nothing is left in it, so that no empty folder of a
// finished conversion stays behind.
void RemoveTempRootIfEmpty();

// Removes a job folder's tree, then the temp root when that has become empty.
void RemoveJobFolder(const std::filesystem::path& job);

// Ends a reservation: removes the folder's tree when it was made, then the temp root when that
// has become empty and no other reservation is out.
void RemoveReservedJobFolder(const std::filesystem::path& job);

// Owns a job folder, made or reserved, and removes its tree (and an emptied temp root) when it
// goes out of scope.
class ScopedWorkFolder {
public:
    explicit ScopedWorkFolder(std::filesystem::path folder, bool reserved = false)
        : folder_(std::move(folder)), reserved_(reserved) {}
    ~ScopedWorkFolder() { reserved_ ? RemoveReservedJobFolder(folder_) : RemoveJobFolder(folder_); }
    ScopedWorkFolder(const ScopedWorkFolder&) = delete;
    ScopedWorkFolder& operator=(const ScopedWorkFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool reserved_;
};

}  // namespace mail
