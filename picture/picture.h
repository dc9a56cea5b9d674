#pragma once

#include <Magick++.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "picture/picture_types.h"

namespace picture {

// How uncovered corners of a free rotation are filled; the values are the settings' numbers.
enum class RotationOverflow : int {
    kColour = 1,
    kBackground = 2,
    kTransparent = 3,
    kWrap = 4,
    kRepeat = 5,
    kMirror = 6,
};

// One picture in memory, over Magick++. The picture never sees a file name: bytes come in with
// the type our own rule gave them and go out as bytes. Every operation returns false with a
// one-line reason on failure; warnings of the image library are logged and otherwise ignored.
class Picture {
public:
    Picture();

    // Decodes the bytes as a picture of the type (PictureType). Only the first frame is read.
    bool Load(std::string_view bytes, int type, std::string& error);
    // Reads the file's bytes (a regular file only) and decodes them as the type.
    bool LoadFile(const std::filesystem::path& path, int type, std::string& error);
    // Encodes the picture as the type with the settings.
    bool Encode(int type, const EncoderSettings& settings, std::string& bytes,
                std::string& error) const;

    int Width() const;
    int Height() const;
    // 1, 4 or 8 for palette and grey pictures, 24 for colour, 32 for colour with alpha.
    int BitsPerPixel() const;
    // False for pictures whose pixels are all grey and stored as grey or as a palette.
    bool IsColourPicture() const;
    // The orientation tag read with the picture (1 to 8), 0 when it had none.
    int ExifOrientation() const;
    Rgb PixelAt(int x, int y) const;

    // Resamples to the size with the interpolation method (1 to 18).
    bool Resample(int width, int height, int method, std::string& error);
    // Keeps the rectangle from (left, top) up to but not including (right, bottom).
    bool Crop(int left, int top, int right, int bottom, std::string& error);
    // Adds margins on the four sides, filled with the colour.
    bool Expand(int left, int top, int right, int bottom, Rgb colour, std::string& error);

    bool RotateRight(std::string& error);
    bool RotateLeft(std::string& error);
    bool Rotate180(std::string& error);
    // Top to bottom.
    bool Flip(std::string& error);
    // Left to right.
    bool Mirror(std::string& error);
    // Turns clockwise by the angle. Right angles are turned exactly. Without keepSize the
    // picture grows to the rotated bounds; with it the size stays and the turn is centred.
    bool FreeRotate(double degrees, int method, RotationOverflow overflow, Rgb fill, bool keepSize,
                    std::string& error);
    bool GreyScale(std::string& error);
    bool Normalise(std::string& error);
    bool RaiseToTrueColour(std::string& error);
    // Multiplies every pixel's opacity by alpha / 255, giving an alpha channel where none was.
    bool ScaleOpacity(int alpha, std::string& error);
    // Draws the other picture over this one, its top-left corner at (left, top).
    bool DrawOver(const Picture& other, int left, int top, std::string& error);

    Magick::Image& image() { return image_; }
    const Magick::Image& image() const { return image_; }

private:
    Magick::Image image_;
};

}  // namespace picture
