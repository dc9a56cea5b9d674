#include "shell/intake/file_intake.h"

#include <memory>
#include <system_error>
#include <utility>

#include "shell/intake/message_file.h"

namespace shell {

bool MayBecomePreview(IntakeRoute route) {
    switch (route) {
        case IntakeRoute::FileDialog:
        case IntakeRoute::Drop:
        case IntakeRoute::CommandLine:
            return true;
        case IntakeRoute::HandOver:
        case IntakeRoute::FolderScan:
            return false;
    }
    return false;
}

FileIntake::FileIntake(FolderScansOptions scanOptions, FileIntakeHooks hooks)
    : hooks_(std::move(hooks)), scans_(std::move(scanOptions)) {}

void FileIntake::List(std::vector<std::filesystem::path>& files, IntakeRoute route) {
    std::erase_if(files, [](const std::filesystem::path& file) { return !IsMessageFile(file); });
    if (!files.empty() && hooks_.addFiles) hooks_.addFiles(files, route);
    files.clear();
}

void FileIntake::AddFiles(const std::vector<std::filesystem::path>& files, IntakeRoute route) {
    std::vector<std::filesystem::path> group = files;
    List(group, route);
}

void FileIntake::AddDropped(const std::vector<std::filesystem::path>& items) {
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::path& item : items) {
        std::error_code failure;
        if (std::filesystem::is_directory(item, failure)) {
            folders.push_back(item);
        } else {
            files.push_back(item);
        }
    }
    List(files, IntakeRoute::Drop);
    if (!folders.empty()) ScanFolders(std::move(folders), true);
}

void FileIntake::AddPath(const std::filesystem::path& path, IntakeRoute route) {
    std::error_code failure;
    if (std::filesystem::is_directory(path, failure)) {
        ScanFolders({path}, recurseSubfolders_);
    } else {
        std::vector<std::filesystem::path> file = {path};
        List(file, route);
    }
}

void FileIntake::AddFolder(const std::filesystem::path& folder, bool recurseSubfolders) {
    recurseSubfolders_ = recurseSubfolders;
    ScanFolders({folder}, recurseSubfolders);
}

FolderScanId FileIntake::ScanFolders(std::vector<std::filesystem::path> folders, bool recurse) {
    // The files of this scan that have not reached the list yet; only the UI thread uses it.
    auto group = std::make_shared<std::vector<std::filesystem::path>>();
    const FolderScanId id = scans_.Start(
        std::move(folders), recurse,
        [this, group](const std::filesystem::path& file) {
            group->push_back(file);
            if (group->size() >= kScanGroupSize) List(*group, IntakeRoute::FolderScan);
        },
        [this, group](const FolderScanOutcome&) {
            List(*group, IntakeRoute::FolderScan);
            if (hooks_.scansRunning) hooks_.scansRunning(scans_.Running());
        });
    if (id != 0 && hooks_.scansRunning) hooks_.scansRunning(scans_.Running());
    return id;
}

}  // namespace shell
