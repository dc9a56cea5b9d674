/*
 * Sorts a parsed command line into one of the start-up roads and picks the leading file names out
 * of the raw arguments.
 */
#include "app/startup/startup_road.h"

namespace app {

StartupRoad ChooseStartupRoad(const CommandLineOptions& options) {
    if (options.tokenCount == 0 || options.options.empty()) return StartupRoad::Window;
    const bool help =
        options.HasOption("-help") || options.HasOption("-?") || options.HasOption("--help");
    // Help wins even beside both -in and -out; -in alone lands here too.
    if (help || !options.HasOption("-in") || !options.HasOption("-out")) {
        return StartupRoad::UsageThenWindow;
    }
    return StartupRoad::PictureConversion;
}

std::vector<std::filesystem::path> FileArguments(std::span<const std::string> arguments) {
    std::vector<std::filesystem::path> files;
    for (const std::string& argument : arguments) {
        if (CommandLineOptions::IsOptionName(argument)) break;
        // RunStartup turns a null argument into an empty string, which must not become a path.
        if (!argument.empty()) files.emplace_back(argument);
    }
    return files;
}

}  // namespace app
