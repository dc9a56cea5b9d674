#pragma once

// The convert page scrolls inside the side card's options panel when it is taller than the
// panel: the page keeps the panel's width less the scroll bar and its gap. Window-free.

#include <functional>

#include "shell/layout/shell_geometry.h"

namespace shell {

struct SettingsScrollPlacement {
    int contentHeight = 0;  // 0: no scrolling, the page fills the viewport
    int offset = 0;         // clamped to 0 .. contentHeight - viewport height
    Rect page;              // moved up by the offset
    Rect scrollBar;         // empty without scrolling
};

// pageHeightFor gives the page's height for a width.
SettingsScrollPlacement PlaceSettingsPage(const Rect& viewport,
                                          const std::function<int(int width)>& pageHeightFor,
                                          int offset, int dpi);

// The scroll bar's page step for the UI font's line height: the viewport less two lines when it
// is taller than that (the line step is ui::ScrollLineStep).
int ScrollPageStep(int viewportHeight, int lineHeight);

// The system's wheel setting as used: 3 when it cannot be read, is 0 or is above 100.
int WheelScrollLines(bool readable, int systemLines);
// The offset change for a wheel delta (positive = away from the user, which scrolls up).
int WheelOffsetChange(int lineHeight, int lines, int wheelDelta);

// The offset that shows a control (its top and bottom in page coordinates) with the margin,
// moved no more than needed and kept within 0 .. maxOffset.
int OffsetToShow(int controlTop, int controlBottom, int viewportHeight, int offset, int margin,
                 int maxOffset);

}  // namespace shell
