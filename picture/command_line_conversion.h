#pragma once

#include <string>

#include "app/command_line/command_line_options.h"
#include "picture/picture_conversion.h"

namespace app {
struct SettingsRecord;
}

// The command-line picture converter as the program runs it.
namespace picture {

// The converter's option values from the program's command line: the first value of each
// option, the default where the option or its value is absent, and whether each flag was given.
ConverterArguments ConverterArgumentsFromCommandLine(const app::CommandLineOptions& options);

// Converts the picture the command line names, with the picture options and encoder settings of
// the settings record. Returns 0 on success, else 1 with the reason as a single line.
int RunCommandLineConversion(const app::CommandLineOptions& options,
                             const app::SettingsRecord& settings, std::string& reason);

}  // namespace picture
