#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>

namespace platform {

// Replaces the file at target with the bytes in one step: they go into a new file at temp (which
// must not exist and should be in the target's folder), are synced, and the file is renamed over
// the target, so a failed write never leaves a partial file and a symbolic link at the target is
// replaced, not followed. beforeRename runs between the sync and the rename. On failure the temp
// file is removed and errno tells why.
bool ReplaceFileThroughTemp(const std::filesystem::path& target, const std::filesystem::path& temp,
                            std::string_view bytes, mode_t mode,
                            const std::function<void()>& beforeRename = {});

}  // namespace platform
