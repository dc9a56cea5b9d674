#include <gtest/gtest.h>

#include <vector>

#include "ui/controls/choice_layout.h"
#include "ui/dpi/dpi_scale.h"

namespace {

using namespace ui;

struct DistributeCase {
    std::vector<int> natural;
    int pad, minWidth, available;
    bool stretch;
    std::vector<int> expected;
};

TEST(DistributeWidths, Table) {
    const DistributeCase cases[] = {
        // Equal widths fit: the rest is shared, the first entries taking one more.
        {{50, 80, 60}, 8, 0, 400, true, {134, 133, 133}},
        {{50, 80, 60}, 8, 0, 400, false, {96, 96, 96}},
        // Only the natural widths fit.
        {{50, 80, 60}, 8, 0, 250, true, {70, 100, 80}},
        {{50, 80, 60}, 8, 0, 250, false, {66, 96, 76}},
        // Nothing fits: proportional widths topped up from the first entry, never stretched.
        {{50, 80, 60}, 8, 0, 150, true, {42, 61, 47}},
        // Nothing available: equal widths.
        {{50, 80, 60}, 8, 0, 0, true, {96, 96, 96}},
        {{50, 80, 60}, 8, 0, -5, true, {96, 96, 96}},
        // The minimum and the floor of 1.
        {{10, 0}, 0, 34, 0, false, {34, 34}},
        {{0, 0}, 0, 0, 0, false, {1, 1}},
        {{100, 100, 100}, 0, 0, 2, true, {1, 1, 1}},
        {{}, 8, 0, 100, true, {}},
    };
    for (const DistributeCase& c : cases) {
        EXPECT_EQ(DistributeWidths(c.natural, c.pad, c.minWidth, c.available, c.stretch),
                  c.expected)
            << "available " << c.available << " stretch " << c.stretch;
    }
}

TEST(ChoiceLayout, CardsStackFullWidth) {
    const int dpi = 144;
    const int cardHeight = 82;
    const StackLayout two = LayoutCardStack(2, cardHeight, ScaleForDpi(8, dpi), 300);
    ASSERT_EQ(two.items.size(), 2u);
    EXPECT_EQ(two.items[0], QRect(0, 0, 300, cardHeight));
    EXPECT_EQ(two.items[1], QRect(0, cardHeight + 12, 300, cardHeight));
    EXPECT_EQ(two.height, 2 * cardHeight + 12);
    EXPECT_EQ(LayoutCardStack(0, cardHeight, 12, 300).height, 0);
}

TEST(ChoiceLayout, TilesShareTheRowWidth) {
    // Three columns at 96 DPI: gap 8, pad 8; 416 - 16 = 400 available.
    const StackLayout row = LayoutTileRows(3, 3, {50, 80, 60}, 54, 8, 8, 416);
    ASSERT_EQ(row.items.size(), 3u);
    EXPECT_EQ(row.items[0], QRect(0, 0, 134, 54));
    EXPECT_EQ(row.items[1], QRect(142, 0, 133, 54));
    EXPECT_EQ(row.items[2], QRect(283, 0, 133, 54));
    EXPECT_EQ(row.height, 54);

    // Two columns, two rows.
    const StackLayout grid = LayoutTileRows(3, 2, {40, 40}, 34, 8, 8, 208);
    ASSERT_EQ(grid.items.size(), 3u);
    EXPECT_EQ(grid.items[2], QRect(0, 42, 100, 34));
    EXPECT_EQ(grid.height, 2 * 34 + 8);
}

TEST(ChoiceLayout, RowHeightsAndBarWidth) {
    EXPECT_EQ(TileRowHeight(true, 17, 96), 54);   // max(54, 10 + 34)
    EXPECT_EQ(TileRowHeight(false, 17, 96), 34);  // max(34, 12 + 17)
    EXPECT_EQ(TileRowHeight(true, 26, 144), 81);  // max(81, 15 + 52) = 81
    EXPECT_EQ(TileRowHeight(true, 40, 144), 95);  // 15 + 80
    // Items padded by 12 on each side, at least 34, then all as wide as the widest.
    EXPECT_EQ(SegmentedBarWidth({30, 5, 50}, false, 96), 3 * 74);
    EXPECT_EQ(SegmentedBarWidth({5, 5}, true, 96), 2 * 34);
    EXPECT_EQ(SegmentedBarWidth({}, false, 96), 0);
}

}  // namespace
