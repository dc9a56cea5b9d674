#pragma once

#include <string>
#include <string_view>

namespace app {

// The usage text of the command-line picture converter, its lines joined by "\n", with the
// program's file name in the synopsis and the examples.
std::string CommandLineUsageText(std::string_view programName);

}  // namespace app
