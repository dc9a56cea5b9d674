#pragma once

// The main window's folder scans: each runs on a worker thread of its own with its own cancel
// token and reports its own end, so that scans started one after the other neither share a
// folder nor stop each other. Found files and ends are handed to the UI thread through the
// window's post function and arrive there in the order they were found, each scan's end after
// its last file.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace shell {

// The program's pause after each file a scan hands over.
inline constexpr std::chrono::milliseconds kFolderScanWaitPerFile{5};

using FolderScanId = uint64_t;

struct FolderScanOutcome {
    FolderScanId id = 0;
    std::vector<std::filesystem::path> folders;  // walked in this order
    bool recurse = true;
    size_t filesFound = 0;   // files handed to the UI thread
    bool cancelled = false;  // stopped by Cancel, CancelAll or StopAndWait
};

struct FolderScansOptions {
    std::chrono::milliseconds waitPerFile = kFolderScanWaitPerFile;
    // Queues a call for the UI thread (required); safe from any thread.
    std::function<void(std::function<void()>)> postToUi;
};

class FolderScans {
public:
    // Both called on the UI thread.
    using FileFound = std::function<void(const std::filesystem::path& file)>;
    using ScanEnded = std::function<void(const FolderScanOutcome& outcome)>;

    explicit FolderScans(FolderScansOptions options);
    // Stops every scan and waits for it, as StopAndWait does.
    ~FolderScans();
    FolderScans(const FolderScans&) = delete;
    FolderScans& operator=(const FolderScans&) = delete;

    // Starts a scan of the folders, one after the other, on a new thread; the UI thread is told
    // of each message file found and then of the scan's end. Call on the UI thread.
    FolderScanId Start(std::vector<std::filesystem::path> folders, bool recurse, FileFound onFile,
                       ScanEnded onEnd);
    // Asks one scan, or every scan, to stop; each still reports its end. Files it found before
    // are listed.
    void Cancel(FolderScanId id);
    void CancelAll();
    // For closing the window: stops every scan and waits for its thread. Nothing the scans
    // posted is delivered after this, and Start does nothing any more. Call on the UI thread.
    void StopAndWait();
    // Scans started whose end has not reached the UI thread yet (the wait window shows while
    // this is above zero).
    size_t Running() const { return running_; }

private:
    struct Scan {
        FolderScanId id;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };

    void JoinFinished();

    FolderScansOptions options_;
    // Cleared on the UI thread by StopAndWait; every call posted by a scan checks it there.
    std::shared_ptr<bool> delivering_ = std::make_shared<bool>(true);
    FolderScanId nextId_ = 1;
    size_t running_ = 0;
    std::mutex mutex_;
    std::vector<Scan> scans_;
};

}  // namespace shell
