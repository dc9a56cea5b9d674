/*
 * Adds scaled paddings to text widths that the caller has already measured in pixels, so only the
 * constants go through ScaleForDpi and the widths must belong to the same DPI.
 */
#include "ui/controls/own_control_measures.h"

#include <algorithm>

#include "ui/dpi/dpi_scale.h"

namespace ui {

int SwitchPreferredWidth(int captionWidth, bool hasCaption, int dpi) {
    const int caption = hasCaption ? captionWidth + ScaleForDpi(12, dpi) : 0;
    return caption + ScaleForDpi(40, dpi) + ScaleForDpi(2, dpi);
}

int LinkButtonPreferredWidth(int captionWidth, int dpi) {
    return captionWidth + ScaleForDpi(8, dpi);
}

int AccentButtonPreferredWidth(int captionWidth, int dpi) {
    return captionWidth + 2 * ScaleForDpi(18, dpi);
}

int TitleBlockPreferredWidth(int titleWidth, int subtitleWidth, int dpi) {
    return std::max(titleWidth, subtitleWidth) + ScaleForDpi(2, dpi);
}

int SegmentItemWidth(int captionWidth, int descriptionWidth, bool hasIcon, bool compact,
                     int layoutMode, int dpi) {
    if (compact && hasIcon) return ScaleForDpi(16, dpi);
    int width = captionWidth;
    // Unscaled, a caption of 50 with an icon gives 72 in layout mode 0; a description of 90 then
    // widens the item to 90.
    if (hasIcon && layoutMode == 0) width += ScaleForDpi(22, dpi);
    return std::max(width, descriptionWidth);
}

int RadioCardRowHeight(int rowHeight, bool anyDescription, int dpi) {
    const int lines = anyDescription ? 2 * rowHeight : rowHeight;
    // Unscaled, a row height of 16 gives 36 without descriptions, raised to 40, and 52 with them.
    return std::max(ScaleForDpi(40, dpi), lines + 2 * ScaleForDpi(10, dpi));
}

int SegmentColumnCount(int layoutMode, int maxColumns, int itemCount) {
    // In a grid mode with a maximum of 3, five items give 3 columns, two items give 2 and none
    // gives 1.
    if (layoutMode != 0 && maxColumns > 0 && itemCount >= maxColumns) return maxColumns;
    return std::max(1, itemCount);
}

}  // namespace ui
