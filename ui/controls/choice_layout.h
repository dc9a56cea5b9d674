#pragma once

// The arithmetic of the choice groups' layouts, without any window: widths, item rectangles and
// the heights the groups use. Lengths are pixels at the DPI the caller scaled them for.

#include <QRect>

#include <vector>

namespace ui {

// One width per natural width: each at least natural + 2 x pad, minWidth and 1. Equal widths (the
// widest) when they fit or nothing is available; the natural widths when only they fit; else
// widths proportional to them that add up to `available`. With `stretch`, room left over is
// shared out, the first entries taking one more pixel each.
std::vector<int> DistributeWidths(const std::vector<int>& natural, int pad, int minWidth,
                                  int available, bool stretch);

// Stacked cards of full width, `gap` apart.
struct StackLayout {
    std::vector<QRect> items;
    int height = 0;
};
StackLayout LayoutCardStack(int count, int cardHeight, int gap, int clientWidth);

// Tiles in rows of `columns`, each column as wide as DistributeWidths gives it (pad, no minimum,
// the client width less the gaps, stretched). `columnNatural` holds one natural width per column.
StackLayout LayoutTileRows(int count, int columns, const std::vector<int>& columnNatural,
                           int rowHeight, int gap, int pad, int clientWidth);

// The height of a tile row: two text rows when any tile has a description, else one.
int TileRowHeight(bool anyDescription, int uiRowHeight, int dpi);

// The width of a segmented bar: the item widths with a side padding of 9 (compact) or 12 and at
// least 34 each, made equal as DistributeWidths does with nothing available, summed.
int SegmentedBarWidth(const std::vector<int>& itemWidths, bool compact, int dpi);

}  // namespace ui
