#pragma once

#include <filesystem>

namespace platform {

// The folder for the instance lock and the hand-over socket: "$XDG_RUNTIME_DIR/corvalent" when
// XDG_RUNTIME_DIR names an absolute folder, else "<system temp>/corvalent-<uid>". The folder is
// created with mode 0700 when missing and handed out only when it is a real directory (no
// symbolic link) owned by the effective user; a mode that lets others in is set to 0700, and a lock
// or socket of another owner in it is removed. Empty when neither place qualifies.
std::filesystem::path RuntimeFolder();

}  // namespace platform
