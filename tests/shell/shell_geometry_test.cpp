/*
 * Pins the window layout to exact pixels for several client sizes, scales and measures. Each test
 * makes its own ShellGeometry, so no layout carries over between tests. Within one object the last
 * layout is kept: ComputeLayout stores it and BackgroundAt answers from it. The expected
 * rectangles depend on one another, so a changed margin or bar height shifts many of them at once.
 */
#include "shell/layout/shell_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace shell {

// Kept outside the unnamed namespace because settings_scroll_test.cpp declares this operator and
// links to this definition. It has to be in the namespace of Rect for GoogleTest to find it when
// printing a failure.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// Returns the layout by value, so the result outlives the local geometry object.
ShellLayout LayoutFor(int width, int height, int dpi = 96, ShellMeasures measures = {}) {
    ShellGeometry geometry;
    return geometry.ComputeLayout({0, 0, width, height}, dpi, measures);
}

TEST(ShellGeometry, LaysOutTheTwoCardsOfAThousandBySevenHundredWindow) {
    // Down the list card the parts meet without gaps: the list takes 77 to 418, the splitter 9
    // pixels to 427 and the preview 252 to 679, together the body of 602.
    const ShellLayout l = LayoutFor(1000, 700);
    const struct {
        const char* name;
        Rect actual;
        Rect expected;
    } cases[] = {
        {"contentRect", l.contentRect, {16, 16, 984, 684}},
        {"listCard", l.listCard, {16, 16, 588, 684}},
        {"sideCard", l.sideCard, {604, 16, 984, 684}},
        {"listHeader", l.listHeader, {16, 16, 588, 76}},
        {"listPane", l.listPane, {21, 77, 583, 418}},
        {"splitterBar", l.splitterBar, {17, 418, 587, 427}},
        {"previewPane", l.previewPane, {21, 427, 583, 679}},
        {"previewBand", l.previewBand, {21, 427, 583, 679}},
        {"actionBar", l.actionBar, {605, 548, 983, 683}},
        {"actionButton", l.actionButton, {622, 564, 966, 604}},
        {"actionFooter", l.actionFooter, {622, 649, 966, 669}},
        {"outputBlock", l.outputBlock, {622, 452, 966, 540}},
        {"optionsPane", l.optionsPane, {616, 28, 972, 444}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(ShellGeometry, ClampsTheChosenPreviewHeight) {
    // The body of a 1000 x 700 window is 602 high: the preview takes 72 .. 602 - 105.
    const struct {
        int chosen;
        int expected;
    } cases[] = {{0, 252}, {300, 300}, {10, 72}, {72, 72}, {497, 497}, {2000, 497}};
    // A choice of 0 gives the default of 252. The upper limit of 497 leaves 105 pixels: 9 for the
    // splitter and 96 for the list.
    for (const auto& c : cases) {
        ShellMeasures measures;
        measures.previewHeight = c.chosen;
        const ShellLayout l = LayoutFor(1000, 700, 96, measures);
        EXPECT_EQ(l.previewPane.Height(), c.expected) << c.chosen;
        EXPECT_EQ(l.splitterBar.Height(), 9) << c.chosen;
        EXPECT_EQ(l.listPane.bottom, l.splitterBar.top) << c.chosen;
        EXPECT_EQ(l.splitterBar.bottom, l.previewPane.top) << c.chosen;
    }
}

TEST(ShellGeometry, DropsTheSplitWhenHiddenUnavailableOrTooLow) {
    ShellMeasures hidden;
    hidden.previewHidden = true;
    ShellMeasures unavailable;
    unavailable.previewUnavailable = true;
    // Without a split the list takes the whole body and the preview pane is empty at its foot, yet
    // the band keeps a height: 252, as if the preview were shown. In the low cases the sum adds to
    // the body the two margins of 16, the header of 60, its line of 1 and the inset of 5.
    const struct {
        const char* name;
        int height;
        ShellMeasures measures;
        int bandHeight;
    } cases[] = {
        {"hidden", 700, hidden, 252},
        {"unavailable", 700, unavailable, 252},
        // A body of 199 pixels: too low for a split; the band is a third of it.
        {"low body", 199 + 16 + 16 + 60 + 1 + 5, {}, 66},
        {"tiny body", 16 + 16 + 60 + 1 + 5 + 10, {}, 4},
    };
    for (const auto& c : cases) {
        const ShellLayout l = LayoutFor(1000, c.height, 96, c.measures);
        EXPECT_EQ(l.splitterBar, Rect{}) << c.name;
        EXPECT_EQ(l.listPane.top, l.listHeader.bottom + 1) << c.name;
        EXPECT_EQ(l.previewPane.Height(), 0) << c.name;
        EXPECT_EQ(l.previewPane.top, l.listPane.bottom) << c.name;
        EXPECT_EQ(l.previewBand.Height(), c.bandHeight) << c.name;
    }
}

TEST(ShellGeometry, NarrowAndTinyWindowsGiveNoInvertedRectangles) {
    // The second rectangle is smaller than its own margins and the third is inverted from the
    // start; neither may pass on a negative width or height.
    for (const Rect client : {Rect{0, 0, 300, 500}, Rect{0, 0, 10, 10}, Rect{50, 50, 0, 0}}) {
        ShellGeometry geometry;
        const ShellLayout l = geometry.ComputeLayout(client, 96, {});
        EXPECT_EQ(l.listCard.Width(), 0) << client;
        for (const Rect& r :
             {l.clientRect, l.contentRect, l.listCard, l.sideCard, l.listHeader, l.listPane,
              l.splitterBar, l.previewPane, l.previewBand, l.optionsPane, l.outputBlock,
              l.actionBar, l.actionButton, l.actionFooter}) {
            EXPECT_GE(r.right, r.left) << client << " " << r;
            EXPECT_GE(r.bottom, r.top) << client << " " << r;
        }
    }
    // The side card shrinks to the room left.
    const ShellLayout narrow = LayoutFor(300, 500);
    // The content runs from 16 to 284. The list card has no width left, so the side card starts
    // after the gap at 32 and gets 252 instead of its usual 380.
    EXPECT_EQ(narrow.sideCard, (Rect{32, 16, 284, 484}));
}

TEST(ShellGeometry, RoundsScaledLengthsAtOneHundredFortyFourDpi) {
    // The scale is 1.5: the margin of 16 becomes 24, the header 90 and the side card 570. The line
    // under the header stays one pixel, from 114 to 115.
    const ShellLayout l = LayoutFor(1500, 1050, 144);
    EXPECT_EQ(l.contentRect, (Rect{24, 24, 1476, 1026}));
    EXPECT_EQ(l.listCard, (Rect{24, 24, 882, 1026}));
    EXPECT_EQ(l.sideCard, (Rect{906, 24, 1476, 1026}));
    EXPECT_EQ(l.listHeader, (Rect{24, 24, 882, 114}));
    // Inset 15 / 2 = 7; the body is 904 high, the preview 379; the splitter 13.5 -> 14.
    EXPECT_EQ(l.previewPane, (Rect{31, 640, 875, 1019}));
    EXPECT_EQ(l.splitterBar, (Rect{25, 626, 881, 640}));
    EXPECT_EQ(l.listPane, (Rect{31, 115, 875, 626}));
}

TEST(ShellGeometry, MinimumClientSize) {
    ShellGeometry geometry;
    ShellMeasures measures;
    measures.headerMinWidth = 300;
    measures.optionsHeight = 500;
    // The margins, the gap and the side card take 16 + 16 + 16 + 380 = 428 of the width, which
    // leaves 460 for the list card.
    EXPECT_EQ(geometry.MinimumClientSize(96, measures, false), (Size{888, 552}));
    // The flag adds 240, as much as lies between the foot of the options pane and the foot of the
    // side card in the 1000 x 700 layout, 444 to 684.
    EXPECT_EQ(geometry.MinimumClientSize(96, measures, true), (Size{888, 792}));
    // A wide header row widens the window; a short options pane leaves the list's height.
    measures.headerMinWidth = 600;
    measures.optionsHeight = 0;
    // Here the header decides the width: 1060 - 428 = 632, its 600 plus 32. With 300 it would need
    // only 332, less than the 460 above.
    EXPECT_EQ(geometry.MinimumClientSize(96, measures, false), (Size{1060, 412}));
}

TEST(ShellGeometry, BackgroundUnderAPoint) {
    ShellGeometry geometry;
    EXPECT_EQ(geometry.BackgroundAt(5, 5, false), ShellBackground::Card);  // no layout yet
    geometry.ComputeLayout({0, 0, 1000, 700}, 96, {});
    EXPECT_EQ(geometry.BackgroundAt(5, 5, false), ShellBackground::Surface);
    EXPECT_EQ(geometry.BackgroundAt(596, 300, false), ShellBackground::Surface);  // the gap
    EXPECT_EQ(geometry.BackgroundAt(100, 40, false), ShellBackground::Card);
    EXPECT_EQ(geometry.BackgroundAt(700, 600, false), ShellBackground::Card);
    // The same point gave Surface without the flag, so the flag outweighs the position.
    EXPECT_EQ(geometry.BackgroundAt(5, 5, true), ShellBackground::Card);
}

TEST(ShellGeometry, CardFrameHeight) {
    // An empty card is 40 high; content adds its own height and 8 more below 96 dpi scaling, so
    // 100 gives 148. At 144 dpi the 40 and the 8 grow to 60 and 12, but the content height is
    // taken as already scaled.
    EXPECT_EQ(CardFrameHeight(96, 0), 40);
    EXPECT_EQ(CardFrameHeight(96, 100), 148);
    EXPECT_EQ(CardFrameHeight(144, 100), 60 + 100 + 12);
}

}  // namespace
}  // namespace shell
