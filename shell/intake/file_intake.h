#pragma once

// How message files reach the main window's list: the Add File(s) dialog, Add Folder with or
// without subfolders, drag and drop, the command line and the hand-over socket. Only message
// files are listed (shell/intake/message_file.h), each time they come in; folders are scanned
// on worker threads (shell/intake/folder_scans.h). Everything here runs on the UI thread, and
// the list hears of the files there, a group at a time.

#include <filesystem>
#include <functional>
#include <vector>

#include "shell/intake/folder_scans.h"

namespace shell {

// Where a listed file came from.
enum class IntakeRoute { FileDialog, Drop, CommandLine, HandOver, FolderScan };

// True for the routes whose first file becomes the previewed message while none is shown: the
// Add File(s) dialog, a drop and the command line; files of scans and of the hand-over socket
// never change it.
bool MayBecomePreview(IntakeRoute route);

// A scan's files reach the list this many at a time, and the rest when the scan ends, so that
// the list takes them in and paints them in groups, not row by row.
inline constexpr size_t kScanGroupSize = 10;

struct FileIntakeHooks {
    // Appends the files (never none) to the list, in order.
    std::function<void(const std::vector<std::filesystem::path>& files, IntakeRoute route)>
        addFiles;
    // The number of folder scans in flight changed; the wait window shows while it is above 0.
    std::function<void(size_t running)> scansRunning;
};

class FileIntake {
public:
    FileIntake(FolderScansOptions scanOptions, FileIntakeHooks hooks);

    // The Add File(s) dialog's selection, the command line's or a dropped set of files: message
    // files are listed in order, as one group.
    void AddFiles(const std::vector<std::filesystem::path>& files, IntakeRoute route);
    // Dropped items in order: message files are listed at once; the folders among them are
    // walked by one scan, with their subfolders whatever the Add Folder choice was.
    void AddDropped(const std::vector<std::filesystem::path>& items);
    // A path of the command line or the hand-over socket: a folder is scanned (subfolders as
    // the last Add Folder choice says), a message file listed, anything else passed over.
    void AddPath(const std::filesystem::path& path, IntakeRoute route);
    // Add Folder: remembers the dialog's choice for later scans and scans the folder.
    void AddFolder(const std::filesystem::path& folder, bool recurseSubfolders);
    // Scans folders one after the other on a worker thread.
    FolderScanId ScanFolders(std::vector<std::filesystem::path> folders, bool recurse);

    // The wait window's Cancel: every scan stops (what it found stays listed).
    void CancelScans() { scans_.CancelAll(); }
    // Closing the window: every scan stops and is waited for; nothing more is listed.
    void StopScans() { scans_.StopAndWait(); }
    size_t ScansRunning() const { return scans_.Running(); }

    // The last choice of the Add Folder dialog; subfolders are walked until the user says not.
    bool recurseSubfolders() const { return recurseSubfolders_; }

private:
    // Lists the message files among `files` and empties it.
    void List(std::vector<std::filesystem::path>& files, IntakeRoute route);

    FileIntakeHooks hooks_;
    bool recurseSubfolders_ = true;
    FolderScans scans_;
};

}  // namespace shell
