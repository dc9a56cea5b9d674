/*
 * Checks the list of paint steps that is planned from a ShellGeometry, without drawing anything.
 * The geometry has to be laid out first, and the badge is set on it separately; the plan then
 * reads both. Steps are compared in order, since later ones paint over earlier ones.
 */
#include "shell/layout/shell_paint_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shell {
namespace {

using Kind = ShellPaintStep::Kind;

TEST(ShellPaintPlan, PaintsSurfaceCardsDividersSplitterAndBadge) {
    ShellGeometry shell;
    const Rect client{0, 0, 1000, 700};
    const std::vector<ShellPaintStep> before = PlanShellPaint(shell, client);
    ASSERT_EQ(before.size(), 1u);  // no layout yet: the surface only
    EXPECT_EQ(before[0], (ShellPaintStep{Kind::Fill, client, ShellColour::Surface}));

    shell.ComputeLayout(client, 96, {});
    shell.SetBadge({622, 451, 644, 473}, 3);
    ShellPaintStep badge{Kind::StepBadge, {622, 451, 644, 473}};
    badge.number = 3;
    // The splitter is filled with the surface colour over the card, so its two edge lines and the
    // grip must follow that fill or they would vanish under it.
    const std::vector<ShellPaintStep> expected = {
        {Kind::Fill, client, ShellColour::Surface},
        {Kind::Card, {16, 16, 588, 684}, ShellColour::CardFill, 10},
        {Kind::Card, {604, 16, 984, 684}, ShellColour::CardFill, 10},
        {Kind::Fill, {17, 76, 587, 77}, ShellColour::Divider},  // under the header
        {Kind::Fill, {17, 418, 587, 427}, ShellColour::Surface},
        {Kind::Fill, {17, 418, 587, 419}, ShellColour::Divider},
        {Kind::Fill, {17, 426, 587, 427}, ShellColour::Divider},
        {Kind::Fill, {284, 421, 320, 424}, ShellColour::Grip},     // 36 x 3 in the middle
        {Kind::Fill, {605, 548, 983, 549}, ShellColour::Divider},  // over the action bar
        badge,
    };
    EXPECT_EQ(PlanShellPaint(shell, client), expected);
}

TEST(ShellPaintPlan, SkipsWhatIsEmpty) {
    ShellGeometry shell;
    ShellMeasures noPreview;
    noPreview.previewUnavailable = true;
    shell.ComputeLayout({0, 0, 300, 500}, 96, noPreview);  // no room for the message card
    // The rectangle is not empty, so it is the number 0 that keeps the badge out of the plan.
    shell.SetBadge({10, 10, 32, 32}, 0);
    for (const ShellPaintStep& step : PlanShellPaint(shell, {0, 0, 300, 500})) {
        EXPECT_FALSE(step.rect.IsEmpty());
        EXPECT_NE(step.kind, Kind::StepBadge);
        EXPECT_NE(step.colour, ShellColour::Grip);
    }
    // An empty client area gives no steps, even though a layout is stored.
    EXPECT_TRUE(PlanShellPaint(shell, {}).empty());
}

TEST(ShellPaintPlan, TheGripIsTwoHighWhereThreeScalesBelowThree) {
    ShellGeometry shell;
    // At 48 dpi lengths are halved: the grip's width of 36 becomes 18, and its height of 3 would
    // be 1.5 but comes out as 2.
    shell.ComputeLayout({0, 0, 900, 700}, 48, {});
    const std::vector<ShellPaintStep> steps = PlanShellPaint(shell, {0, 0, 900, 700});
    const auto grip = std::find_if(steps.begin(), steps.end(), [](const ShellPaintStep& s) {
        return s.colour == ShellColour::Grip;
    });
    ASSERT_NE(grip, steps.end());
    EXPECT_EQ(grip->rect.Height(), 2);
    EXPECT_EQ(grip->rect.Width(), 18);
}

}  // namespace
}  // namespace shell
