/*
 * Computes widths and rectangles from plain numbers. DistributeWidths settles the column widths
 * for LayoutTileRows and the item widths for SegmentedBarWidth, while LayoutCardStack needs only
 * the client width.
 */
#include "ui/controls/choice_layout.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "ui/dpi/dpi_scale.h"

namespace ui {

std::vector<int> DistributeWidths(const std::vector<int>& natural, int pad, int minWidth,
                                  int available, bool stretch) {
    std::vector<int> widths;
    widths.reserve(natural.size());
    for (int n : natural) widths.push_back(std::max({n + 2 * pad, minWidth, 1}));
    if (widths.empty()) return widths;
    const auto count = static_cast<int64_t>(widths.size());
    const int widest = *std::max_element(widths.begin(), widths.end());
    int64_t total = std::accumulate(widths.begin(), widths.end(), int64_t{0});

    // Natural widths 20 and 40 with pad 5 become 30 and 50. With 120 available both turn 50, and
    // stretching makes them 60. With 90, two of 50 do not fit, so 30 and 50 stay and stretching
    // gives 35 and 55.
    if (available <= 0 || widest * count <= available) {
        std::fill(widths.begin(), widths.end(), widest);
        total = widest * count;
    } else if (total > available) {
        // With 60 available, 30 and 50 round down to 22 and 37; the missing pixel goes to the
        // first, giving 23 and 37. The product is 64-bit so that it cannot overflow int.
        int64_t sum = 0;
        for (int& w : widths) {
            w = static_cast<int>(std::max<int64_t>(1, int64_t{available} * w / total));
            sum += w;
        }
        for (int& w : widths) {
            if (sum >= available) break;
            ++w;
            ++sum;
        }
        return widths;
    }
    if (stretch && available > total) {
        const int64_t rest = available - total;
        for (int64_t i = 0; i < count; ++i)
            widths[i] += static_cast<int>(rest / count + (i < rest % count ? 1 : 0));
    }
    return widths;
}

StackLayout LayoutCardStack(int count, int cardHeight, int gap, int clientWidth) {
    StackLayout layout;
    if (count <= 0) return layout;
    for (int i = 0; i < count; ++i)
        layout.items.emplace_back(0, i * (cardHeight + gap), clientWidth, cardHeight);
    // There is one gap fewer than cards: three of height 40 with gap 8 start at 0, 48 and 96 and
    // use 136.
    layout.height = count * cardHeight + (count - 1) * gap;
    return layout;
}

StackLayout LayoutTileRows(int count, int columns, const std::vector<int>& columnNatural,
                           int rowHeight, int gap, int pad, int clientWidth) {
    StackLayout layout;
    if (count <= 0) return layout;
    columns = std::max(1, columns);
    // Rounds up, so five tiles in two columns take three rows.
    const int rows = (count + columns - 1) / columns;
    std::vector<int> natural = columnNatural;
    // Missing columns count as 0 and surplus ones are dropped, so widths has an entry for each
    // column index used below.
    natural.resize(columns, 0);
    const std::vector<int> widths =
        DistributeWidths(natural, pad, 0, clientWidth - (columns - 1) * gap, true);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        int x = column * gap;
        for (int c = 0; c < column; ++c) x += widths[c];
        layout.items.emplace_back(x, row * (rowHeight + gap), widths[column], rowHeight);
    }
    layout.height = rows * rowHeight + (rows - 1) * gap;
    return layout;
}

int TileRowHeight(bool anyDescription, int uiRowHeight, int dpi) {
    return anyDescription ? std::max(ScaleForDpi(54, dpi), ScaleForDpi(10, dpi) + 2 * uiRowHeight)
                          : std::max(ScaleForDpi(34, dpi), ScaleForDpi(12, dpi) + uiRowHeight);
}

int SegmentedBarWidth(const std::vector<int>& itemWidths, bool compact, int dpi) {
    // Passing 0 as available selects the equal-width case: items of 50 and 70 after padding sum to
    // 140.
    const std::vector<int> widths = DistributeWidths(itemWidths, ScaleForDpi(compact ? 9 : 12, dpi),
                                                     ScaleForDpi(34, dpi), 0, false);
    return std::accumulate(widths.begin(), widths.end(), 0);
}

}  // namespace ui
