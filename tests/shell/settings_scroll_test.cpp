#include "shell/layout/settings_scroll.h"

#include <gtest/gtest.h>

#include <ostream>

#include "ui/dpi/scroll_steps.h"

namespace shell {

std::ostream& operator<<(std::ostream& out, const Rect& r);

namespace {

// A page that grows as it narrows: 600 high at 356, 640 at 335.
int PageHeight(int width) { return width >= 356 ? 600 : 640; }

const Rect kViewport{616, 28, 972, 444};  // the options pane of a 1000 x 700 window

TEST(SettingsScroll, APageTallerThanThePanelScrollsBesideItsBar) {
    const struct {
        int offset;
        int clamped;
    } cases[] = {{0, 0}, {100, 100}, {-5, 0}, {1000, 648 - 416}};
    for (const auto& c : cases) {
        const SettingsScrollPlacement p = PlaceSettingsPage(kViewport, PageHeight, c.offset, 96);
        EXPECT_EQ(p.contentHeight, 8 + 640) << c.offset;
        EXPECT_EQ(p.offset, c.clamped) << c.offset;
        EXPECT_EQ(p.page, (Rect{616, 28 - c.clamped, 951, 28 - c.clamped + 648})) << c.offset;
        EXPECT_EQ(p.scrollBar, (Rect{955, 28, 972, 444})) << c.offset;
    }
}

TEST(SettingsScroll, APageThatFitsFillsThePanel) {
    const auto fits = [](int) { return 300; };
    const SettingsScrollPlacement p = PlaceSettingsPage(kViewport, fits, 50, 96);
    EXPECT_EQ(p.contentHeight, 0);
    EXPECT_EQ(p.offset, 0);
    EXPECT_EQ(p.page, kViewport);
    EXPECT_TRUE(p.scrollBar.IsEmpty());
    EXPECT_EQ(PlaceSettingsPage({}, PageHeight, 0, 96).contentHeight, 0);
}

TEST(SettingsScroll, StepsWheelAndFocus) {
    EXPECT_EQ(ui::ScrollLineStep(15), 30);
    EXPECT_EQ(ScrollPageStep(416, 15), 386);
    EXPECT_EQ(ScrollPageStep(20, 15), 20);
    EXPECT_EQ(WheelScrollLines(false, 7), 3);
    EXPECT_EQ(WheelScrollLines(true, 0), 3);
    EXPECT_EQ(WheelScrollLines(true, 101), 3);
    EXPECT_EQ(WheelScrollLines(true, 5), 5);
    EXPECT_EQ(WheelOffsetChange(15, 3, 120), -45);  // away from the user: up
    EXPECT_EQ(WheelOffsetChange(15, 3, -240), 90);

    const struct {
        int top, bottom, offset, expected;
    } cases[] = {
        {100, 130, 50, 50},   // already shown
        {20, 40, 50, 12},     // above: its top less the margin
        {500, 530, 50, 122},  // below: its bottom plus the margin at the foot
        {0, 20, 50, 0},       // not above 0
        {900, 930, 0, 232},   // not past the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OffsetToShow(c.top, c.bottom, 416, c.offset, 8, 232), c.expected) << c.top;
    }
}

}  // namespace
}  // namespace shell
