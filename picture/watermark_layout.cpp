/*
 * Works out turns, colour parts, opacity and watermark corners from plain numbers, keeping no
 * state. Both placement functions start from the bottom centre and let the small position tests
 * move the result, so position 5, like a number outside 0 to 6, stays there.
 */
#include "picture/watermark_layout.h"

#include <algorithm>

namespace picture {
namespace {

bool IsLeft(int position) { return position == 0 || position == 4; }
bool IsRight(int position) { return position == 2 || position == 6; }
bool IsTopRow(int position) { return position >= 0 && position <= 2; }
bool IsCentre(int position) { return position == 3; }

}  // namespace

// Adding 89 before the division rounds up: 90 gives 1, 91 gives 2. Negative angles are negated
// first, so -91 gives -2.
int QuarterTurnsForAngle(int degrees) {
    if (degrees > 0) return (degrees + 89) / 90;
    if (degrees < 0) return -((-degrees + 89) / 90);
    return 0;
}

Rgb RgbFromColorRef(uint32_t colorRef) {
    return Rgb{static_cast<uint8_t>(colorRef & 0xFF), static_cast<uint8_t>((colorRef >> 8) & 0xFF),
               static_cast<uint8_t>((colorRef >> 16) & 0xFF)};
}

bool IsGreyColour(uint32_t colorRef) {
    const Rgb rgb = RgbFromColorRef(colorRef);
    return rgb.red == rgb.green && rgb.green == rgb.blue;
}

// Adding 50 rounds to the nearest: 50 % gives 255 - 12800 / 100 = 127. Values outside 0 to 100 are
// clamped, which keeps the result within a byte.
int AlphaForTransparency(int transparencyPercent) {
    const int percent = std::clamp(transparencyPercent, 0, 100);
    return 255 - (255 * percent + 50) / 100;
}

// A block of 80 x 20 at position 4 on a 200 x 100 picture has x 0 and bottom 100, so its top is at
// 80.
Point TextBlockTopLeft(int position, int pictureWidth, int pictureHeight, int blockWidth,
                       int blockHeight, int offsetX, int offsetY) {
    int x = pictureWidth / 2 - blockWidth / 2;
    if (IsLeft(position)) x = 0;
    if (IsRight(position)) x = pictureWidth - blockWidth;
    // The reference is the block's bottom edge.
    int bottom = pictureHeight;
    if (IsTopRow(position)) bottom = blockHeight;
    if (IsCentre(position)) bottom = pictureHeight / 2 + blockHeight / 2;
    return Point{x + offsetX, bottom - blockHeight + offsetY};
}

Point LogoTopLeft(int position, int pictureWidth, int pictureHeight, int logoWidth, int logoHeight,
                  double scaleX, double scaleY, int offsetX, int offsetY) {
    // The offsets of the mix, counted with rows from the bottom: the logo's bottom-left corner
    // lands at (-mx, -my).
    double gx = logoWidth * scaleX * 0.5 - pictureWidth / 2;
    if (IsLeft(position)) gx = 0;
    if (IsRight(position)) gx = logoWidth * scaleX - pictureWidth;
    double gy = 0;
    if (IsTopRow(position)) gy = logoHeight * scaleY - pictureHeight;
    if (IsCentre(position)) gy = logoHeight * scaleY * 0.5 - pictureHeight / 2;
    // A 40 x 20 logo at position 6 on a 200 x 100 picture, scale 1, offsets 10 and 10: mx is -170
    // and my is -10, which gives the corner (170, 70). The casts drop fractions towards zero.
    const int mx = static_cast<int>(gx - offsetX * scaleX);
    const int my = static_cast<int>(gy - offsetY * scaleY);
    const int drawnHeight = static_cast<int>(logoHeight * scaleY);
    return Point{-mx, pictureHeight + my - drawnHeight};
}

}  // namespace picture
