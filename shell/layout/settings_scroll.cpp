/*
 * Works out where a page sits in a viewport that may be too short for it, and turns lines, wheel
 * deltas and control positions into scroll offsets. PlaceSettingsPage takes a wanted offset and
 * returns the clamped one. Nothing is kept between calls, so the caller holds the offset.
 */
#include "shell/layout/settings_scroll.h"

#include <algorithm>

#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/scroll_steps.h"

namespace shell {

SettingsScrollPlacement PlaceSettingsPage(const Rect& viewport,
                                          const std::function<int(int width)>& pageHeightFor,
                                          int offset, int dpi) {
    const int barWidth = ui::ScaleForDpi(17, dpi);
    const int gap = ui::ScaleForDpi(4, dpi);
    SettingsScrollPlacement out;
    if (!viewport.IsEmpty() && viewport.Height() < pageHeightFor(viewport.Width())) {
        const int pageWidth = std::max(0, viewport.Width() - barWidth - gap);
        // Measured again because the page is narrower beside the bar and its height can differ;
        // the extra 8 scaled pixels become part of the scroll range.
        out.contentHeight = ui::ScaleForDpi(8, dpi) + pageHeightFor(pageWidth);
    }
    if (out.contentHeight == 0) {
        out.page = viewport;
        return out;
    }
    out.offset = ui::ClampSettingsScroll(offset, out.contentHeight, viewport.Height());
    const int top = viewport.top - out.offset;
    out.page = {viewport.left, top, viewport.left + std::max(0, viewport.Width() - barWidth - gap),
                top + out.contentHeight};
    out.scrollBar =
        NonInverted({viewport.right - barWidth, viewport.top, viewport.right, viewport.bottom});
    return out;
}

int ScrollPageStep(int viewportHeight, int lineHeight) {
    const int lines = ui::ScrollLineStep(lineHeight);
    return viewportHeight > lines ? viewportHeight - lines : viewportHeight;
}

int WheelScrollLines(bool readable, int systemLines) {
    if (!readable || systemLines == 0 || systemLines > 100) return 3;
    return systemLines;
}

int WheelOffsetChange(int lineHeight, int lines, int wheelDelta) {
    // Multiplying before dividing keeps partial wheel steps: a line height of 20, 3 lines and a
    // delta of 40 give -20, where 40 / 120 taken first would give 0.
    return -(lineHeight * lines * wheelDelta / 120);
}

int OffsetToShow(int controlTop, int controlBottom, int viewportHeight, int offset, int margin,
                 int maxOffset) {
    if (controlTop - margin < offset) {
        offset = controlTop - margin;
    } else if (controlBottom + margin > offset + viewportHeight) {
        // With a viewport of 200, offset 0 and margin 10, a control from 300 to 340 gives 150.
        offset = controlBottom + margin - viewportHeight;
    }
    return std::clamp(offset, 0, std::max(0, maxOffset));
}

}  // namespace shell
