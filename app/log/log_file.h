#pragma once

#include <filesystem>
#include <string>

namespace app {

// Where the log lives and what its lines name.

// The log file: corvalent.log in the user's state folder ($XDG_STATE_HOME/corvalent, by default
// ~/.local/state/corvalent, created 0700). Computed on the first call and kept; while it cannot
// be computed (no home folder, folder not creatable) it is empty and every call tries again.
std::filesystem::path GetLogFilePath();
// The folder of the log file, where the crash dumps live too; empty when the path is.
std::filesystem::path GetLogFolder();
// The program file's name without its extension (cut before the last dot unless that dot is the
// first character).
std::string GetLogProductName();
// The program's version text, "1.7".
const char* GetAppVersionText();

}  // namespace app
