#pragma once

#include <optional>

namespace picture {

// The sizing options of one command-line conversion.
struct GeometryOptions {
    int width = 0;   // -w; 0 (or less) for none
    int height = 0;  // -h
    bool aspect = false;
    bool heightPriority = false;
    bool switchSides = false;
    bool smartCrop = false;
    bool notSmaller = false;
    // The canvas is on when both are greater than 0.
    int canvasWidth = 0;
    int canvasHeight = 0;
};

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// A rectangle from (left, top) up to but not including (right, bottom).
struct PictureRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PictureRect&) const = default;
};

// What to do to a picture, in this order: resample, crop, resample to fit the canvas, then add
// margins of marginX on the left and on the right and marginY at the top and at the bottom.
struct GeometryPlan {
    std::optional<PictureSize> resample;
    std::optional<PictureRect> crop;
    std::optional<PictureSize> canvasFit;
    int marginX = 0;
    int marginY = 0;
    PictureSize result;
};

// The plan for a picture of width x height (after its orientation has been applied).
// Target sides: without -w and -h the width is open and the height is the picture's; with only
// one of them the other is the same value with -aspect, else the picture's own side. Sizes are
// worked out in single precision and truncated, as they always have been. Smart crop needs both
// target sides; without them it is off. A canvas smaller than the picture in either direction
// first fits the picture inside it, like a canvas of the picture's size.
GeometryPlan PlanConversionGeometry(int width, int height, const GeometryOptions& options);

}  // namespace picture
