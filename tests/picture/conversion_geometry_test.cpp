#include "picture/conversion_geometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace picture {
namespace {

std::optional<PictureSize> NoSize() { return std::nullopt; }
std::optional<PictureRect> NoRect() { return std::nullopt; }

struct GeometryCase {
    const char* name;
    int width;
    int height;
    GeometryOptions options;
    std::optional<PictureSize> resample;
    std::optional<PictureRect> crop;
    std::optional<PictureSize> canvasFit;
    int marginX;
    int marginY;
    PictureSize result;
};

GeometryOptions Options(int w, int h) {
    GeometryOptions options;
    options.width = w;
    options.height = h;
    return options;
}

GeometryOptions With(GeometryOptions options, void (*change)(GeometryOptions&)) {
    change(options);
    return options;
}

TEST(PlanConversionGeometry, FollowsTheTableOfCases) {
    const GeometryCase cases[] = {
        {"-w 800 -aspect",
         1600,
         1200,
         With(Options(800, 0), [](GeometryOptions& o) { o.aspect = true; }),
         PictureSize{800, 600},
         NoRect(),
         NoSize(),
         0,
         0,
         {800, 600}},
        {"-w 800 -h 600 distorts",
         1200,
         1600,
         Options(800, 600),
         PictureSize{800, 600},
         NoRect(),
         NoSize(),
         0,
         0,
         {800, 600}},
        {"-switchSides matches the long sides",
         1200,
         1600,
         With(Options(800, 600), [](GeometryOptions& o) { o.switchSides = true; }),
         PictureSize{600, 800},
         NoRect(),
         NoSize(),
         0,
         0,
         {600, 800}},
        {"-switchSides on a picture of the box's orientation",
         1600,
         1200,
         With(Options(800, 600), [](GeometryOptions& o) { o.switchSides = true; }),
         PictureSize{800, 600},
         NoRect(),
         NoSize(),
         0,
         0,
         {800, 600}},
        {"-smartCrop covers then crops evenly",
         1600,
         1600,
         With(Options(800, 600), [](GeometryOptions& o) { o.smartCrop = true; }),
         PictureSize{800, 800},
         PictureRect{0, 100, 800, 700},
         NoSize(),
         0,
         0,
         {800, 600}},
        {"-smartCrop of a wide picture crops left and right",
         2000,
         1000,
         With(Options(600, 600), [](GeometryOptions& o) { o.smartCrop = true; }),
         PictureSize{1200, 600},
         PictureRect{300, 0, 900, 600},
         NoSize(),
         0,
         0,
         {600, 600}},
        {"-notSmaller keeps a smaller picture",
         1600,
         1200,
         With(Options(2000, 1500), [](GeometryOptions& o) { o.notSmaller = true; }),
         NoSize(),
         NoRect(),
         NoSize(),
         0,
         0,
         {1600, 1200}},
        {"-notSmaller still shrinks",
         1600,
         1200,
         With(Options(800, 600), [](GeometryOptions& o) { o.notSmaller = true; }),
         PictureSize{800, 600},
         NoRect(),
         NoSize(),
         0,
         0,
         {800, 600}},
        {"-notSmaller with -smartCrop crops the unresized picture",
         1000,
         1000,
         With(Options(2000, 800),
              [](GeometryOptions& o) {
                  o.notSmaller = true;
                  o.smartCrop = true;
              }),
         NoSize(),
         PictureRect{0, 100, 1000, 900},
         NoSize(),
         0,
         0,
         {1000, 800}},
        {"canvas of the resampled size adds no margins",
         1600,
         1200,
         With(Options(800, 600),
              [](GeometryOptions& o) {
                  o.aspect = true;
                  o.canvasWidth = 800;
                  o.canvasHeight = 600;
              }),
         PictureSize{800, 600},
         NoRect(),
         NoSize(),
         0,
         0,
         {800, 600}},
        {"canvas centres the picture",
         800,
         600,
         With(Options(0, 0),
              [](GeometryOptions& o) {
                  o.canvasWidth = 1000;
                  o.canvasHeight = 800;
              }),
         NoSize(),
         NoRect(),
         NoSize(),
         100,
         100,
         {1000, 800}},
        {"odd canvas difference leaves the canvas a pixel smaller",
         800,
         600,
         With(Options(0, 0),
              [](GeometryOptions& o) {
                  o.canvasWidth = 1001;
                  o.canvasHeight = 803;
              }),
         NoSize(),
         NoRect(),
         NoSize(),
         100,
         101,
         {1000, 802}},
        {"zero difference on one side fits first",
         800,
         600,
         With(Options(0, 0),
              [](GeometryOptions& o) {
                  o.canvasWidth = 800;
                  o.canvasHeight = 800;
              }),
         NoSize(),
         NoRect(),
         NoSize(),
         0,
         100,
         {800, 800}},
        {"canvas narrower than the picture fits it inside",
         1000,
         500,
         With(Options(0, 0),
              [](GeometryOptions& o) {
                  o.canvasWidth = 400;
                  o.canvasHeight = 400;
              }),
         NoSize(),
         NoRect(),
         PictureSize{400, 200},
         0,
         100,
         {400, 400}},
        {"canvas lower than the picture fits it inside",
         500,
         1000,
         With(Options(0, 0),
              [](GeometryOptions& o) {
                  o.canvasWidth = 600;
                  o.canvasHeight = 400;
              }),
         NoSize(),
         NoRect(),
         PictureSize{200, 400},
         200,
         0,
         {600, 400}},
        {"canvas needs both sides",
         800,
         600,
         With(Options(0, 0), [](GeometryOptions& o) { o.canvasWidth = 1000; }),
         NoSize(),
         NoRect(),
         NoSize(),
         0,
         0,
         {800, 600}},
        {"-smartCrop without -w or -h leaves the picture",
         640,
         480,
         With(Options(0, 0), [](GeometryOptions& o) { o.smartCrop = true; }),
         NoSize(),
         NoRect(),
         NoSize(),
         0,
         0,
         {640, 480}},
        {"-smartCrop with only -h crops to a box of the picture's width",
         800,
         400,
         With(Options(0, 200), [](GeometryOptions& o) { o.smartCrop = true; }),
         NoSize(),
         PictureRect{0, 100, 800, 300},
         NoSize(),
         0,
         0,
         {800, 200}},
        {"-w alone without -aspect keeps the height",
         1600,
         1200,
         Options(800, 0),
         PictureSize{800, 1200},
         NoRect(),
         NoSize(),
         0,
         0,
         {800, 1200}},
        {"-w -aspect -smartCrop uses a square box",
         1600,
         1200,
         With(Options(800, 0),
              [](GeometryOptions& o) {
                  o.aspect = true;
                  o.smartCrop = true;
              }),
         PictureSize{1066, 800},
         PictureRect{133, 0, 933, 800},
         NoSize(),
         0,
         0,
         {800, 800}},
        {"-h -aspect -heightPriority gives the width by proportion",
         1600,
         1200,
         With(Options(0, 600),
              [](GeometryOptions& o) {
                  o.aspect = true;
                  o.heightPriority = true;
              }),
         PictureSize{800, 600},
         NoRect(),
         NoSize(),
         0,
         0,
         {800, 600}},
        {"-heightPriority without -aspect takes both sides",
         1600,
         1200,
         With(Options(500, 600), [](GeometryOptions& o) { o.heightPriority = true; }),
         PictureSize{500, 600},
         NoRect(),
         NoSize(),
         0,
         0,
         {500, 600}},
        {"-h alone leaves the width open",
         1600,
         1200,
         Options(0, 600),
         PictureSize{1600, 600},
         NoRect(),
         NoSize(),
         0,
         0,
         {1600, 600}},
        {"no sizes keep the picture",
         1600,
         1200,
         Options(0, 0),
         NoSize(),
         NoRect(),
         NoSize(),
         0,
         0,
         {1600, 1200}},
        {"negative sizes count as none",
         1600,
         1200,
         Options(-800, -600),
         NoSize(),
         NoRect(),
         NoSize(),
         0,
         0,
         {1600, 1200}},
        {"same size is no resample",
         800,
         600,
         Options(800, 600),
         NoSize(),
         NoRect(),
         NoSize(),
         0,
         0,
         {800, 600}},
    };
    for (const GeometryCase& c : cases) {
        const GeometryPlan plan = PlanConversionGeometry(c.width, c.height, c.options);
        EXPECT_EQ(plan.resample, c.resample) << c.name;
        EXPECT_EQ(plan.crop, c.crop) << c.name;
        EXPECT_EQ(plan.canvasFit, c.canvasFit) << c.name;
        EXPECT_EQ(plan.marginX, c.marginX) << c.name;
        EXPECT_EQ(plan.marginY, c.marginY) << c.name;
        EXPECT_EQ(plan.result, c.result) << c.name;
    }
}

}  // namespace
}  // namespace picture
