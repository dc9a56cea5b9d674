#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The system's temp folder: $TMPDIR when it names an absolute directory, else /tmp.
std::filesystem::path SystemTempFolder();

// "<system temp>/<prefix>-<uid>", a folder that only this user may use. It is created with mode
// 0700 when missing and handed out only when KeepOwnFolderPrivate accepts it; otherwise the
// result is empty. With create false a missing folder also gives an empty result.
std::filesystem::path PrivateUserTempFolder(std::string_view prefix, bool create = true);

// True when folder is a real directory (no symbolic link) owned by the effective user; a mode
// that lets anybody else in is then set to 0700 (false when that fails).
bool KeepOwnFolderPrivate(const std::filesystem::path& folder);

}  // namespace platform
