#include "shell/intake/file_intake.h"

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

void FileIntake::Add(const std::filesystem::path& file, IntakeRoute route) {
    if (IsMessageFile(file) && hooks_.addFile) hooks_.addFile(file, route);
}

void FileIntake::AddFiles(const std::vector<std::filesystem::path>& files, IntakeRoute route) {
    for (const std::filesystem::path& file : files) Add(file, route);
}

void FileIntake::AddDropped(const std::vector<std::filesystem::path>& items) {
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::path& item : items) {
        std::error_code failure;
        if (std::filesystem::is_directory(item, failure)) {
            folders.push_back(item);
        } else {
            Add(item, IntakeRoute::Drop);
        }
    }
    if (!folders.empty()) ScanFolders(std::move(folders), true);
}

void FileIntake::AddPath(const std::filesystem::path& path, IntakeRoute route) {
    std::error_code failure;
    if (std::filesystem::is_directory(path, failure)) {
        ScanFolders({path}, recurseSubfolders_);
    } else {
        Add(path, route);
    }
}

void FileIntake::AddFolder(const std::filesystem::path& folder, bool recurseSubfolders) {
    recurseSubfolders_ = recurseSubfolders;
    ScanFolders({folder}, recurseSubfolders);
}

FolderScanId FileIntake::ScanFolders(std::vector<std::filesystem::path> folders, bool recurse) {
    const FolderScanId id = scans_.Start(
        std::move(folders), recurse,
        [this](const std::filesystem::path& file) { Add(file, IntakeRoute::FolderScan); },
        [this](const FolderScanOutcome&) {
            if (hooks_.scansRunning) hooks_.scansRunning(scans_.Running());
        });
    if (id != 0 && hooks_.scansRunning) hooks_.scansRunning(scans_.Running());
    return id;
}

}  // namespace shell
