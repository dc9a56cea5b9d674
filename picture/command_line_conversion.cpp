#include "picture/command_line_conversion.h"

#include "app/settings/settings_record.h"

namespace picture {
namespace {

// Control characters (line ends of a library's message, or of a file name) become blanks.
std::string SingleLine(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return text;
}

}  // namespace

ConverterArguments ConverterArgumentsFromCommandLine(const app::CommandLineOptions& options) {
    ConverterArguments arguments;
    const auto value = [&options](const char* name, const std::string& fallback) {
        return options.GetValueOr(name, 0, fallback);
    };
    arguments.in = value("-in", arguments.in);
    arguments.out = value("-out", arguments.out);
    arguments.outformat = value("-outformat", arguments.outformat);
    arguments.suffix = value("-suffix", arguments.suffix);
    arguments.width = value("-w", arguments.width);
    arguments.height = value("-h", arguments.height);
    arguments.interpolation = value("-interpolation", arguments.interpolation);
    arguments.canvasWidth = value("-cw", arguments.canvasWidth);
    arguments.canvasHeight = value("-ch", arguments.canvasHeight);
    arguments.canvasColour = value("-cc", arguments.canvasColour);
    arguments.aspect = options.HasOption("-aspect");
    arguments.heightPriority = options.HasOption("-heightPriority");
    arguments.switchSides = options.HasOption("-switchSides");
    arguments.smartCrop = options.HasOption("-smartCrop");
    arguments.notSmaller = options.HasOption("-notSmaller");
    return arguments;
}

int RunCommandLineConversion(const app::CommandLineOptions& options,
                             const app::SettingsRecord& settings, std::string& reason) {
    const PictureJob job = ResolvePictureJob(ConverterArgumentsFromCommandLine(options), &settings);
    const int exitCode = RunPictureConversion(job, reason);
    if (exitCode != 0) reason = SingleLine(reason.empty() ? "the conversion failed" : reason);
    return exitCode;
}

}  // namespace picture
