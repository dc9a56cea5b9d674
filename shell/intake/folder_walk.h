#pragma once

// The walk of one folder scan: finds the message files in a folder, and with `recurse` in all
// folders below it, depth first. Entries are taken in name order within each folder (the file
// system's own order is arbitrary on Linux). Symbolic links are followed, but a folder already
// walked in this scan is never entered again, so that a link loop ends.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>

namespace shell {

struct FolderWalkOptions {
    bool recurse = true;
    // The pause after each file handed over, which keeps a long scan from flooding the window.
    std::chrono::milliseconds waitPerFile{0};
};

struct FolderWalkOutcome {
    size_t filesFound = 0;   // message files handed to onFile
    bool cancelled = false;  // the walk ended early because `cancel` was set
};

// Walks `folder` and calls onFile with the path of each message file found. `cancel` is looked
// at before each entry. A folder that cannot be read adds nothing and is passed over.
FolderWalkOutcome WalkFolder(const std::filesystem::path& folder, const FolderWalkOptions& options,
                             const std::atomic<bool>& cancel,
                             const std::function<void(const std::filesystem::path&)>& onFile);

}  // namespace shell
