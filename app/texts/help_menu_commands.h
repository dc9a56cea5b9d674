#pragma once

namespace app {

// Command numbers of the Help menu's items that the help-menu code makes or the main window's
// menus, log and handlers refer to.

inline constexpr int kCheckForUpdatesCommand = 32791;
inline constexpr int kSendLogCommand = 32995;

}  // namespace app
