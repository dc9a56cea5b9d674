#pragma once

#include <cstdint>

namespace picture {

// An RGB colour, 8 bits a channel.
struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Encoder settings for written pictures, in the numbering the picture settings have always
// used (see picture/encoder_options.cpp for what each value means here).
struct EncoderSettings {
    int jpegQuality = 90;
    int tiffCompression = 1;
    int gifOption = 0;
    int jpegOption = 0;
    int pngOption = 0;
    int dpiX = 100;
    int dpiY = 100;
};

}  // namespace picture
