#pragma once

// Preferred sizes of the own controls, from text widths measured in the fonts the controls draw
// with. Lengths are design pixels scaled at `dpi`; a width of 0 stands for "no text".

#include <vector>

namespace ui {

// Caption width in font 0 + 12 (with a caption) + 40 + 2.
int SwitchPreferredWidth(int captionWidth, bool hasCaption, int dpi);

// Caption width in font 1 + 8.
int LinkButtonPreferredWidth(int captionWidth, int dpi);

// Caption width (font 1 for a primary button, else font 0) + 18 on each side.
int AccentButtonPreferredWidth(int captionWidth, int dpi);

// The wider of the title in font 4 and the subtitle in font 0, + 2.
int TitleBlockPreferredWidth(int titleWidth, int subtitleWidth, int dpi);

// One segment: 16 in compact mode for an item with an icon; else its caption (font 1 in layout
// mode 1, font 0 otherwise), + 22 with an icon in layout mode 0, at least its description (font 2).
int SegmentItemWidth(int captionWidth, int descriptionWidth, bool hasIcon, bool compact,
                     int layoutMode, int dpi);

// Radio cards: the larger of 40 and one row (two when any item has a description) + 2 x 10.
int RadioCardRowHeight(int rowHeight, bool anyDescription, int dpi);

// The layout mode's column count: the maximum when a grid mode sets one that the item count
// reaches, else the item count (at least 1).
int SegmentColumnCount(int layoutMode, int maxColumns, int itemCount);

}  // namespace ui
