/*
 * Turns a client rectangle, a DPI and the window's measurements into the rectangles of the shell.
 * ComputeLayout works from the outside in: margins, the two cards, then the parts inside them.
 * Later steps read edges set by earlier ones, so the order of the assignments matters. The result
 * is stored with its DPI, and BackgroundAt answers from it, while MinimumClientSize needs no
 * layout.
 */
#include "shell/layout/shell_geometry.h"

#include <algorithm>

#include "ui/dpi/dpi_scale.h"

namespace shell {

Rect NonInverted(Rect r) {
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

namespace {

struct PreviewSplit {
    bool split = false;
    int height = 0;  // the preview's height with a split, else the band's
};

// Shares the list card's body between list and preview. A split needs a body of at least 200
// scaled pixels; without one the height sizes only the preview band.
PreviewSplit ChoosePreviewHeight(int bodyHeight, int chosenHeight, int dpi) {
    const auto s = [dpi](int n) { return ui::ScaleForDpi(n, dpi); };
    if (bodyHeight >= s(200)) {
        int p = bodyHeight * 42 / 100;
        const int room = bodyHeight - s(9) - s(96);
        // A chosen height replaces the default 42 percent, but both stay between 72 and what
        // leaves 96 for the list and 9 for the bar. At 96 DPI a body of 500 has room 395: no
        // choice gives 210, a choice of 600 gives 395. The room test keeps the clamp's bounds in
        // order.
        if (room >= s(72)) p = std::clamp(chosenHeight > 0 ? chosenHeight : p, s(72), room);
        if (p > 0) return {true, p};
    }
    return {false, bodyHeight < 15 ? 4 : bodyHeight / 3};
}

}  // namespace

const ShellLayout& ShellGeometry::ComputeLayout(const Rect& client, int dpi,
                                                const ShellMeasures& measures) {
    if (dpi <= 0) dpi = ui::kDesignDpi;
    const auto s = [dpi](int n) { return ui::ScaleForDpi(n, dpi); };
    ShellLayout out;

    out.clientRect = NonInverted(client);
    const Rect& c = out.clientRect;
    const int m = s(config_.outerMargin);
    out.contentRect = {c.left + m, c.top + m, std::max(c.right - m, c.left + m),
                       std::max(c.bottom - m, c.top + m)};
    const Rect& content = out.contentRect;

    const int gap = s(config_.columnGap);
    const int side = s(config_.sideWidth);
    const int room = content.Width() - gap;
    int listWidth = 0;
    int sideWidth = std::max(room, 0);
    // The side card takes its full width first. With the default configuration at 96 DPI, a client
    // 1000 wide leaves room 952, so the list gets 572 and the side card 380. In less room than the
    // side width the list gets 0.
    if (room >= side) {
        listWidth = room - side;
        sideWidth = side;
    }
    out.listCard = {content.left, content.top, content.left + listWidth, content.bottom};
    out.sideCard = {out.listCard.right + gap, content.top, out.listCard.right + gap + sideWidth,
                    content.bottom};
    // With content narrower than the gap, the card's left edge already lies beyond content.right;
    // this cap inverts the card and NonInverted then makes it empty.
    if (content.right < out.sideCard.right) out.sideCard.right = content.right;
    out.sideCard = NonInverted(out.sideCard);
    const Rect& list = out.listCard;
    const Rect& sideCard = out.sideCard;

    out.listHeader = {list.left, list.top, list.right,
                      std::min(list.top + s(config_.listHeaderHeight), list.bottom)};

    const int inset = s(config_.cardRadius) / 2;
    // The 1 added below the header leaves a row free for the divider that PlanShellPaint draws
    // there.
    const Rect body = NonInverted(
        {list.left + inset, out.listHeader.bottom + 1, list.right - inset, list.bottom - inset});

    const PreviewSplit preview = ChoosePreviewHeight(body.Height(), measures.previewHeight, dpi);
    out.previewBand = {body.left, body.bottom - preview.height, body.right, body.bottom};
    if (!preview.split || measures.previewHidden || measures.previewUnavailable) {
        out.listPane = body;
        out.previewPane = {body.left, body.bottom, body.right, body.bottom};
        out.splitterBar = {};
    } else {
        const int y = body.bottom - preview.height;
        out.listPane = {body.left, body.top, body.right, y - s(9)};
        out.splitterBar = {list.left + 1, y - s(9), list.right - 1, y};
        out.previewPane = {body.left, y, body.right, body.bottom};
    }

    out.actionBar = {sideCard.left + 1,
                     std::max(sideCard.bottom - s(config_.actionBarHeight), sideCard.top),
                     sideCard.right - 1, sideCard.bottom - 1};
    const Rect& bar = out.actionBar;
    out.outputBlock = {sideCard.left + s(18),
                       std::max(bar.top - s(config_.outputBlockHeight), sideCard.top),
                       sideCard.right - s(18), bar.top - s(8)};
    out.optionsPane = {sideCard.left + s(12), sideCard.top + s(12), sideCard.right - s(12),
                       out.outputBlock.top - s(8)};
    out.actionButton = {bar.left + s(18) - 1, bar.top + s(16), bar.right - s(18) + 1,
                        bar.top + s(56)};
    out.actionFooter = {out.actionButton.left, bar.bottom - s(34), out.actionButton.right,
                        bar.bottom - s(14)};

    // Cards too small for their parts give inverted rectangles above; those collapse to empty only
    // here, after the edges derived from them have been read.
    for (Rect* r : {&out.contentRect, &out.listCard, &out.sideCard, &out.listHeader, &out.listPane,
                    &out.splitterBar, &out.previewPane, &out.previewBand, &out.optionsPane,
                    &out.outputBlock, &out.actionBar, &out.actionButton, &out.actionFooter}) {
        *r = NonInverted(*r);
    }

    // The returned reference is to this member, so the next call changes what an earlier caller
    // still holds.
    layout_ = out;
    layoutDpi_ = dpi;
    layoutValid_ = true;
    return layout_;
}

Size ShellGeometry::MinimumClientSize(int dpi, const ShellMeasures& measures,
                                      bool allowTallOptions) const {
    const auto s = [dpi](int n) { return ui::ScaleForDpi(n, dpi); };
    const int margins = 2 * s(config_.outerMargin);
    // With the defaults at 96 DPI this is 32 + 460 + 16 + 380 = 888, as long as the header needs
    // no more than 428.
    const int width = margins +
                      std::max(s(config_.listMinWidth), measures.headerMinWidth + 2 * s(16)) +
                      s(config_.columnGap) + s(config_.sideWidth);
    int options = std::max(measures.optionsHeight, s(120));
    if (!allowTallOptions) options = std::min(options, s(260));
    const int height = std::max(margins + s(config_.listHeaderHeight) + s(config_.listMinHeight),
                                s(config_.outputBlockHeight) + s(config_.actionBarHeight) +
                                    2 * s(8) + s(12) + margins + options);
    return {width, height};
}

ShellBackground ShellGeometry::BackgroundAt(int x, int y, bool highContrast) const {
    if (highContrast || !layoutValid_) return ShellBackground::Card;
    if (layout_.listCard.Contains(x, y) || layout_.sideCard.Contains(x, y)) {
        return ShellBackground::Card;
    }
    return ShellBackground::Surface;
}

int CardFrameHeight(int dpi, int innerHeight) {
    const auto s = [dpi](int n) { return ui::ScaleForDpi(n, dpi); };
    // At 96 DPI an empty card is 40 high and one with an inner height of 100 is 148.
    int height = s(16) + 2 * s(12);
    if (innerHeight > 0) height += innerHeight + s(8);
    return height;
}

}  // namespace shell
