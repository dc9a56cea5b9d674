#include "shell/intake/folder_scans.h"

#include <utility>

#include "app/crash/crash_handlers.h"
#include "shell/intake/folder_walk.h"

namespace shell {

FolderScans::FolderScans(FolderScansOptions options) : options_(std::move(options)) {}

FolderScans::~FolderScans() { StopAndWait(); }

FolderScanId FolderScans::Start(std::vector<std::filesystem::path> folders, bool recurse,
                                FileFound onFile, ScanEnded onEnd) {
    if (!*delivering_ || !options_.postToUi) return 0;
    JoinFinished();
    const FolderScanId id = nextId_++;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    ++running_;

    // The worker holds only copies: the post function, the callbacks and the tokens. What it
    // posts reaches this object through `delivering`, so it may outlive nothing of ours.
    auto post = options_.postToUi;
    auto delivering = delivering_;
    auto onFileShared = std::make_shared<FileFound>(std::move(onFile));
    const FolderWalkOptions walk{recurse, options_.waitPerFile};
    auto work = [this, id, folders = std::move(folders), recurse, walk, cancel, done, post,
                 delivering, onFileShared, onEnd = std::move(onEnd)]() mutable {
        app::InstallThreadCrashHooks();
        FolderScanOutcome outcome;
        outcome.id = id;
        outcome.recurse = recurse;
        for (const std::filesystem::path& folder : folders) {
            if (cancel->load()) {
                outcome.cancelled = true;
                break;
            }
            FolderWalkOutcome walked =
                WalkFolder(folder, walk, *cancel, [&](const std::filesystem::path& file) {
                    post([delivering, onFileShared, file] {
                        if (*delivering && *onFileShared) (*onFileShared)(file);
                    });
                });
            outcome.filesFound += walked.filesFound;
            if (walked.cancelled) {
                outcome.cancelled = true;
                break;
            }
        }
        outcome.folders = std::move(folders);
        post([this, delivering, onEnd = std::move(onEnd), outcome = std::move(outcome)] {
            if (!*delivering) return;
            --running_;
            if (onEnd) onEnd(outcome);
        });
        done->store(true);
    };
    std::lock_guard<std::mutex> lock(mutex_);
    scans_.push_back({id, cancel, done, std::thread(std::move(work))});
    return id;
}

void FolderScans::Cancel(FolderScanId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Scan& scan : scans_) {
        if (scan.id == id) scan.cancel->store(true);
    }
}

void FolderScans::CancelAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Scan& scan : scans_) scan.cancel->store(true);
}

void FolderScans::StopAndWait() {
    *delivering_ = false;
    std::vector<Scan> scans;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Scan& scan : scans_) scan.cancel->store(true);
        scans = std::move(scans_);
        scans_.clear();
    }
    for (Scan& scan : scans) {
        if (scan.thread.joinable()) scan.thread.join();
    }
    running_ = 0;
}

void FolderScans::JoinFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = scans_.begin(); it != scans_.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = scans_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace shell
