#pragma once

#include <string>

namespace app {

// The usage text of the command line in a message box; returns when the user closed it.
void ShowUsageBox(const std::string& text);

}  // namespace app
