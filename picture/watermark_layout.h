#pragma once

#include <cstdint>

#include "picture/picture_types.h"

// Arithmetic of the picture settings that needs no picture: turns, colours and where the
// watermarks go.
namespace picture {

// Quarter turns for a rotation angle in degrees: positive counts turn right (clockwise), negative
// ones left; a positive angle a gives ceil(a / 90) right turns, a negative one ceil(-a / 90)
// left turns.
int QuarterTurnsForAngle(int degrees);

// A colour stored as 0x00BBGGRR.
Rgb RgbFromColorRef(uint32_t colorRef);
bool IsGreyColour(uint32_t colorRef);

// The alpha (0 to 255) of a watermark with the transparency in percent (0 to 100), rounded:
// 0 % gives 255, 20 % 204, 100 % 0.
int AlphaForTransparency(int transparencyPercent);

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Where a text block of blockWidth x blockHeight goes on the picture for the anchor position
// (0 top left, 1 top centre, 2 top right, 3 centre, 4 bottom left, 5 bottom centre, 6 bottom
// right) and offsets: the block's top-left corner. Positive offsets move right and down.
Point TextBlockTopLeft(int position, int pictureWidth, int pictureHeight, int blockWidth,
                       int blockHeight, int offsetX, int offsetY);

// Where a logo of logoWidth x logoHeight goes (its top-left corner) for the anchor position, the
// scale factors and the offsets. A positive offsetX moves it right; a positive offsetY moves it
// up, as the logo's offsets have always been counted from the bottom.
Point LogoTopLeft(int position, int pictureWidth, int pictureHeight, int logoWidth, int logoHeight,
                  double scaleX, double scaleY, int offsetX, int offsetY);

}  // namespace picture
