#pragma once

// Which way start-up goes for a command line.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/command_line/command_line_options.h"

namespace app {

enum class StartupRoad {
    Window,             // no tokens, or only file names: the window, with those files listed
    UsageThenWindow,    // a help option, or options without both "-in" and "-out"
    PictureConversion,  // "-in" and "-out" without a help option: no window
};

// The road for the parsed command line. Help is "-help", "-?" or "--help". A command line made
// of file names only (a file opened from the file manager) goes straight to the window.
StartupRoad ChooseStartupRoad(const CommandLineOptions& options);

// The arguments that name files for the window: those before the first option name (the parser
// keeps no value before an option).
std::vector<std::filesystem::path> FileArguments(std::span<const std::string> arguments);

}  // namespace app
