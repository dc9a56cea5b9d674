#pragma once

// Small pictures for the picture tests.

#include <Magick++.h>

#include <filesystem>
#include <string>

#include "picture/picture.h"
#include "platform/files.h"

namespace picture_test {

inline const picture::Rgb kRed{255, 0, 0};
inline const picture::Rgb kGreen{0, 255, 0};
inline const picture::Rgb kBlue{0, 0, 255};
inline const picture::Rgb kWhite{255, 255, 255};
inline const picture::Rgb kBlack{0, 0, 0};

inline Magick::ColorRGB ToColour(picture::Rgb rgb) {
    return Magick::ColorRGB(rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0);
}

// A picture in four quarters: red top left, green top right, blue bottom left, white bottom
// right, so every turn and flip shows in its corners.
inline picture::Picture Quarters(int width, int height) {
    picture::Picture picture;
    Magick::Image& image = picture.image();
    image = Magick::Image(Magick::Geometry(width, height), ToColour(kWhite));
    image.type(Magick::TrueColorType);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            const bool top = y < height / 2;
            const picture::Rgb colour = top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
            image.pixelColor(x, y, ToColour(colour));
        }
    }
    return picture;
}

inline picture::Picture Filled(int width, int height, picture::Rgb colour) {
    picture::Picture picture;
    picture.image() = Magick::Image(Magick::Geometry(width, height), ToColour(colour));
    return picture;
}

// The corners' colours, clockwise from the top left.
struct Corners {
    picture::Rgb topLeft, topRight, bottomRight, bottomLeft;
    bool operator==(const Corners&) const = default;
};

inline Corners CornersOf(const picture::Picture& picture) {
    const int w = picture.Width() - 1;
    const int h = picture.Height() - 1;
    return Corners{picture.PixelAt(0, 0), picture.PixelAt(w, 0), picture.PixelAt(w, h),
                   picture.PixelAt(0, h)};
}

// Whether two colours differ by at most the tolerance in every channel.
inline bool Near(picture::Rgb a, picture::Rgb b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

inline bool WritePicture(const picture::Picture& source, int type,
                         const std::filesystem::path& path) {
    std::string bytes;
    std::string error;
    return source.image().isValid() &&
           source.Encode(type, picture::EncoderSettings{}, bytes, error) &&
           platform::WriteWholeFile(path, bytes);
}

}  // namespace picture_test
