#include "shell/layout/main_window_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace shell {

std::ostream& operator<<(std::ostream& out, const Rect& r);

namespace {

// Title 120 wide; Add files, Add folder, Remove and Clear 100, 110, 90 and 80: the full row is
// 540 wide and stays full down to 520 (the allowance of 2 x 14 - 2 x 4).
ToolRowInput FourButtons() {
    ToolRowInput input;
    input.titleWantedWidth = 120;
    input.buttonWidths = {100, 110, 90, 80};
    return input;
}

Rect Header(int width) { return {0, 0, width, 60}; }  // the row is the header less 16 a side

TEST(ToolRow, TurnsCompactBelowTheFullWidthLessTheAllowance) {
    const struct {
        int rowWidth;
        int level;
    } cases[] = {{540, 0}, {600, 0}, {520, 0}, {519, 1}, {300, 1}};
    for (const auto& c : cases) {
        const ToolRowPlacement row = PlaceToolRow(Header(c.rowWidth + 32), FourButtons(), 30, 96);
        EXPECT_EQ(row.compactLevel, c.level) << c.rowWidth;
    }
}

TEST(ToolRow, DistributesTheSegmentsFromTheLeftAndClipsAtTheRightEdge) {
    const struct {
        const char* name;
        int headerWidth;
        Rect segments[kToolSegmentCount];
    } cases[] = {
        {"full",
         572,
         {{16, 0, 136, 60},
          {152, 0, 252, 60},
          {260, 0, 370, 60},
          {378, 0, 468, 60},
          {476, 0, 556, 60}}},
        // Compact: Add folder, Remove and Clear become 34-pixel squares; Add files and the title
        // keep their width.
        {"compact",
         551,
         {{16, 0, 136, 60},
          {152, 0, 252, 60},
          {260, 0, 294, 60},
          {302, 0, 336, 60},
          {344, 0, 378, 60}}},
        {"clipped",
         300,
         {{16, 0, 136, 60},
          {152, 0, 252, 60},
          {260, 0, 284, 60},
          {284, 0, 284, 60},
          {284, 0, 284, 60}}},
    };
    for (const auto& c : cases) {
        const ToolRowPlacement row = PlaceToolRow(Header(c.headerWidth), FourButtons(), 30, 96);
        for (int i = 0; i < kToolSegmentCount; ++i) {
            EXPECT_EQ(row.segments[i], c.segments[i]) << c.name << " segment " << i;
        }
    }
}

TEST(ToolRow, CentresTheButtonsAndTheTitleBlockOnTheRow) {
    const ToolRowPlacement row = PlaceToolRow(Header(572), FourButtons(), 36, 96);
    EXPECT_EQ(row.buttons[0], (Rect{152, 13, 252, 47}));
    EXPECT_EQ(row.buttons[3], (Rect{476, 13, 556, 47}));
    EXPECT_EQ(row.titleBlock, (Rect{16, 11, 136, 49}));  // its preferred height plus 2
    // A title block taller than the row takes the row's height.
    EXPECT_EQ(PlaceToolRow(Header(572), FourButtons(), 70, 96).titleBlock, (Rect{16, 0, 136, 60}));
    // At 144 DPI the buttons are 51 high.
    EXPECT_EQ(PlaceToolRow({0, 0, 900, 90}, FourButtons(), 30, 144).buttons[1].Height(), 51);
}

TEST(ToolRow, AnEmptyListHidesTheButtonsAndARowWithoutTitleKeyHasNoTitleBlock) {
    ToolRowInput input = FourButtons();
    input.toolButtonsHidden = true;
    const ToolRowPlacement hidden = PlaceToolRow(Header(200), input, 30, 96);
    EXPECT_EQ(hidden.compactLevel, 0);
    EXPECT_EQ(ToolRowWidth(MeasureToolRow(input, 96, false)), 120);
    for (const Rect& button : hidden.buttons) EXPECT_TRUE(button.IsEmpty());
    EXPECT_FALSE(hidden.titleBlock.IsEmpty());

    input = FourButtons();
    input.hasTitleKey = false;
    input.buttonWidths = {10, 10, 10, 10};  // each at least 34
    const ToolRowPlacement untitled = PlaceToolRow(Header(572), input, 30, 96);
    EXPECT_TRUE(untitled.titleBlock.IsEmpty());
    EXPECT_EQ(untitled.buttons[0], (Rect{16, 13, 50, 47}));
    EXPECT_EQ(ToolRowWidth(MeasureToolRow(input, 96, false)), 4 * 34 + 3 * 8);
    // The title is limited to 260.
    input = FourButtons();
    input.titleWantedWidth = 400;
    EXPECT_EQ(MeasureToolRow(input, 96, false)[kTitleSegment].width, 260);
}

TEST(ToolRow, TheTitleBlockAsksForALayoutWhenItIsCut) {
    EXPECT_TRUE(TitleBlockNeedsRelayout(100, 140, 96));
    EXPECT_FALSE(TitleBlockNeedsRelayout(140, 140, 96));
    EXPECT_FALSE(TitleBlockNeedsRelayout(260, 300, 96));  // already the widest it gets
    EXPECT_TRUE(TitleBlockNeedsRelayout(260, 300, 144));
}

TEST(BottomBar, PlacesTheOutputStepAndTheActionBarControls) {
    BottomBarInput input;
    input.labelWidth = 50;
    input.switchSize = {120, 22};
    input.optionsWidth = 80;
    input.promotion = Size{100, 24};
    const Rect outputBlock{622, 452, 966, 540};
    const Rect actionButton{622, 564, 966, 604};
    const BottomBarPlacement bar = PlaceBottomBar(outputBlock, actionButton, input, 96);
    const struct {
        const char* name;
        Rect actual;
        Rect expected;
    } cases[] = {
        {"badge", bar.badge, {622, 451, 644, 473}},
        {"label", bar.label, {652, 452, 702, 472}},
        {"browse", bar.browse, {932, 480, 966, 514}},
        {"destination", bar.destinationBox, {622, 485, 924, 509}},
        {"switch", bar.structureSwitch, {622, 522, 742, 544}},
        {"start", bar.start, actionButton},
        {"options", bar.options, {622, 614, 702, 642}},
        {"promotion", bar.promotion, {866, 616, 966, 640}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

    input.labelWidth = 1000;
    input.showSwitch = false;
    input.promotion.reset();
    input.destinationBoxHeight = 30;
    const BottomBarPlacement other = PlaceBottomBar(outputBlock, actionButton, input, 96);
    EXPECT_EQ(other.label.right, 966);
    EXPECT_TRUE(other.structureSwitch.IsEmpty());
    EXPECT_TRUE(other.promotion.IsEmpty());
    EXPECT_EQ(other.destinationBox, (Rect{622, 482, 924, 512}));
}

TEST(BottomBar, StatusLineAndProgressBarShareTheStatusArea) {
    const StatusAreaPlacement status = PlaceStatusArea({622, 649, 966, 669}, 96);
    EXPECT_EQ(status.statusLine, (Rect{622, 649, 786, 669}));
    EXPECT_EQ(status.progressBar, (Rect{794, 652, 966, 666}));
    EXPECT_EQ(PlaceStatusArea({0, 0, 100, 10}, 96).progressBar, (Rect{50, 0, 100, 10}));
}

TEST(BottomBar, MeasuresWithTheirFloors) {
    EXPECT_EQ(MeasuredLabelWidth(10, 96), 40);
    EXPECT_EQ(MeasuredLabelWidth(70, 96), 70);
}

TEST(ShellMeasuresFromTheWindow, ScalesTheStoredPreviewHeightAndHidesTheSplitOfAnEmptyList) {
    const ShellMeasures m = MakeShellMeasures(400, 350, 200, true, false, 144);
    EXPECT_EQ(m.optionsHeight, 400);
    EXPECT_EQ(m.headerMinWidth, 350);
    EXPECT_EQ(m.previewHeight, 300);
    EXPECT_TRUE(m.previewHidden);
    EXPECT_FALSE(m.previewUnavailable);
    EXPECT_EQ(MakeShellMeasures(0, 0, 0, false, true, 96).previewHeight, 0);
    EXPECT_TRUE(MakeShellMeasures(0, 0, 0, false, true, 96).previewUnavailable);
}

TEST(Splitter, DraggingFollowsTheMouseAndKeepsAtLeastOnePixel) {
    const Rect splitter{17, 418, 587, 427};
    const Rect preview{21, 427, 583, 679};
    // Pressed 4 below the splitter's top: moving the mouse from 422 to 400 grows the preview
    // by 22.
    EXPECT_EQ(DraggedPreviewHeight(splitter, preview, 4, 422), 252);
    EXPECT_EQ(DraggedPreviewHeight(splitter, preview, 4, 400), 274);
    EXPECT_EQ(DraggedPreviewHeight(splitter, preview, 4, 900), 1);
    EXPECT_EQ(StoredPreviewHeight(375, 144), 250);
    EXPECT_EQ(StoredPreviewHeight(1, 144), 1);
    EXPECT_EQ(StoredPreviewHeight(0, 96), 1);
}

TEST(FitWindow, FirstFitStaysInTheWorkAreaLaterFitsOnlyGrow) {
    const Rect work{0, 0, 1280, 800};
    const Rect window{100, 100, 900, 700};
    const Size minimum{1000, 650};
    const Size preferred{1100, 900};
    const struct {
        const char* name;
        Rect window;
        std::optional<Size> preferred;
        bool initial;
        bool keepHeight;
        Rect expected;
    } cases[] = {
        {"first: limited and moved up", window, preferred, true, false, {100, 0, 1200, 800}},
        {"first: minimum without preferred",
         window,
         std::nullopt,
         true,
         false,
         {100, 100, 1100, 750}},
        {"first: larger than the area",
         {0, 0, 2000, 1200},
         preferred,
         true,
         false,
         {0, 0, 1280, 800}},
        {"first: moved left", {900, 0, 1000, 100}, preferred, true, false, {180, 0, 1280, 800}},
        {"later: grows in place up to the area's edge",
         window,
         preferred,
         false,
         false,
         {100, 100, 1200, 800}},
        {"later: grows in place", window, Size{1000, 680}, false, false, {100, 100, 1100, 780}},
        {"later: beyond the edge already, it keeps its size",
         {100, 300, 900, 1100},
         preferred,
         false,
         false,
         {100, 300, 1200, 1100}},
        {"later: keeps the height", window, preferred, false, true, {100, 100, 1200, 700}},
        {"later: large enough", {0, 0, 1500, 1000}, preferred, false, false, {0, 0, 1500, 1000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitWindowRect(c.window, minimum, c.preferred, work, c.initial, c.keepHeight),
                  c.expected)
            << c.name;
    }
}

// The surface's least size on a small screen: the work area less the frame and the menu bar.
TEST(FitWindow, TheMinimumSizeNeverPassesTheWorkArea) {
    const Size around{2, 53};  // what a window adds around its surface
    const struct {
        Size minimum;
        Size work;
        Size expected;
    } cases[] = {
        {{888, 574}, {1600, 1000}, {888, 574}},
        {{888, 574}, {800, 500}, {798, 447}},   // scale 2 on 1600 x 1000
        {{888, 574}, {1066, 626}, {888, 573}},  // scale 1.5: one pixel too tall
        {{888, 574}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MinimumSurfaceSize(c.minimum, c.work, around), c.expected)
            << c.work.width << " x " << c.work.height;
    }
}

}  // namespace
}  // namespace shell
