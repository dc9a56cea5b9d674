/*
 * Lists the shell's fills, cards and badge from back to front, so that a later step paints over an
 * earlier one. Everything but the surface comes from what ShellGeometry stores, so ComputeLayout
 * has to run for the current client size first. Empty rectangles give no steps.
 */
#include "shell/layout/shell_paint_plan.h"

#include "ui/dpi/dpi_scale.h"

namespace shell {

namespace {

using Kind = ShellPaintStep::Kind;

ShellPaintStep Fill(const Rect& rect, ShellColour colour) { return {Kind::Fill, rect, colour}; }

}  // namespace

std::vector<ShellPaintStep> PlanShellPaint(const ShellGeometry& shell, const Rect& clientRect) {
    std::vector<ShellPaintStep> steps;
    if (clientRect.IsEmpty()) return steps;
    steps.push_back(Fill(clientRect, ShellColour::Surface));
    if (!shell.LayoutValid()) return steps;

    const ShellLayout& l = shell.Layout();
    const int dpi = shell.LayoutDpi();
    const auto s = [dpi](int n) { return ui::ScaleForDpi(n, dpi); };

    const int radius = s(shell.Config().cardRadius);
    for (const Rect& card : {l.listCard, l.sideCard}) {
        if (!card.IsEmpty()) steps.push_back({Kind::Card, card, ShellColour::CardFill, radius});
    }

    // The line takes the row that ComputeLayout leaves between header and body; a header that
    // fills its card has no such row and gets no line.
    if (!l.listHeader.IsEmpty() && l.listHeader.bottom < l.listCard.bottom) {
        steps.push_back(Fill({l.listCard.left + 1, l.listHeader.bottom, l.listCard.right - 1,
                              l.listHeader.bottom + 1},
                             ShellColour::Divider));
    }

    // Empty when list and preview are not split, so neither bar nor grip is painted then.
    const Rect& bar = l.splitterBar;
    if (!bar.IsEmpty()) {
        steps.push_back(Fill(bar, ShellColour::Surface));
        steps.push_back(Fill({bar.left, bar.top, bar.right, bar.top + 1}, ShellColour::Divider));
        steps.push_back(
            Fill({bar.left, bar.bottom - 1, bar.right, bar.bottom}, ShellColour::Divider));
        const int gripWidth = s(36);
        const int gripHeight = s(3) < 3 ? 2 : s(3);
        // Centred from the sum of the edges: a bar from 20 to 420 with a grip 36 wide gives 202 to
        // 238.
        const int left = (bar.left + bar.right - gripWidth) / 2;
        const int top = (bar.top + bar.bottom - gripHeight) / 2;
        steps.push_back(Fill({left, top, left + gripWidth, top + gripHeight}, ShellColour::Grip));
    }

    if (!l.actionBar.IsEmpty()) {
        steps.push_back(
            Fill({l.actionBar.left, l.actionBar.top, l.actionBar.right, l.actionBar.top + 1},
                 ShellColour::Divider));
    }

    if (!shell.BadgeRect().IsEmpty() && shell.BadgeNumber() > 0) {
        ShellPaintStep badge{Kind::StepBadge, shell.BadgeRect()};
        badge.number = shell.BadgeNumber();
        steps.push_back(badge);
    }
    return steps;
}

}  // namespace shell
