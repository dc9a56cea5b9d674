#pragma once

#include <filesystem>
#include <string>

#include "picture/command_line_values.h"
#include "picture/conversion_geometry.h"
#include "picture/picture_types.h"

namespace app {
struct SettingsRecord;
}

// The command-line picture converter: one picture file in, one out.
namespace picture {

// The option values of one command-line conversion as the command line gives them (quotes
// kept), with the defaults of absent options.
struct ConverterArguments {
    std::string in;         // -in
    std::string out;        // -out
    std::string outformat;  // -outformat
    std::string suffix;     // -suffix
    std::string width = "0";
    std::string height = "0";
    std::string interpolation = "5";
    std::string canvasWidth;
    std::string canvasHeight;
    std::string canvasColour = "#ffffff";
    bool aspect = false;
    bool heightPriority = false;
    bool switchSides = false;
    bool smartCrop = false;
    bool notSmaller = false;
};

// One conversion with its values resolved.
struct PictureJob {
    std::filesystem::path input;
    OutputTarget output;
    GeometryOptions geometry;
    int interpolation = 5;  // 1 to 18; others give 5
    Rgb canvasColour{255, 255, 255};
    // The picture options and encoder settings; none means the start values.
    const app::SettingsRecord* settings = nullptr;
};

PictureJob ResolvePictureJob(const ConverterArguments& arguments,
                             const app::SettingsRecord* settings);

// Converts the picture: reads the input, applies the picture options, sizes it, encodes it and
// writes the output (never over the input). Returns 0 on success, else 1 with a one-line reason.
int RunPictureConversion(const PictureJob& job, std::string& reason);

}  // namespace picture
