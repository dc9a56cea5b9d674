#pragma once

#include <string>

// The usage text of the command line in a message box; returns when the user closed it.
void ShowUsageBox(const std::string& text);
