#pragma once

// The scroll rules the settings dialog and the main window's settings page share: a line step
// of two rows of the UI font, and a scroll position kept inside the content. Window-free.

#include <algorithm>

namespace ui {

// The scroll bar's line step for the UI font's line height.
constexpr int ScrollLineStep(int lineHeight) { return 2 * lineHeight; }

// The scroll position kept inside the content.
constexpr int ClampSettingsScroll(int position, int contentHeight, int viewportHeight) {
    return std::clamp(position, 0, std::max(0, contentHeight - viewportHeight));
}

}  // namespace ui
