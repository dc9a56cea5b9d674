#include "shell/gui/message_list_layout.h"

#include <algorithm>

#include "ui/dpi/dpi_scale.h"

namespace shell {

namespace {

int S(int n, int dpi) { return ui::ScaleForDpi(n, dpi); }

// Rectangles here run from left/top inclusive to right/bottom exclusive, as the Win32 ones did.
QRect FromEdges(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int Right(const QRect& r) { return r.left() + r.width(); }
int Bottom(const QRect& r) { return r.top() + r.height(); }

}  // namespace

MessageColumnWidths MessageColumnWidthsFor(int clientWidth, int dpi) {
    MessageColumnWidths widths;
    widths.date = S(162, dpi);
    widths.size = S(88, dpi);
    widths.message = std::max(S(180, dpi), clientWidth - widths.size - widths.date);
    return widths;
}

QRect MessageListContentRect(const QRect& client, int dpi) {
    const int inset = S(11, dpi);
    const int left = client.left() + inset;
    const int top = client.top() + inset;
    const int right = std::max(left, Right(client) - inset);
    const int bottom = std::max(top, Bottom(client) - inset);
    return FromEdges(left, top, right, bottom);
}

EmptyStateLayout EmptyStateLayoutFor(const QRect& r, int dpi) {
    EmptyStateLayout layout;
    const int block = S(154, dpi);
    const int icon = S(106, dpi);
    const int topGap = S(24, dpi);
    const bool compact = r.height() < icon + topGap + block;
    layout.showIcon = !compact;

    int y = r.top() + (r.height() - (compact ? 0 : icon) - block) / 2;
    y = std::max(y, r.top());
    const int left = r.left() + S(12, dpi);
    const int right = Right(r) - S(12, dpi);
    if (layout.showIcon) {
        const int cx = (r.left() + Right(r)) / 2;
        layout.icon = FromEdges(cx - S(44, dpi), y, cx + S(44, dpi), y + S(88, dpi));
        y = Bottom(layout.icon) + S(18, dpi);
    }
    layout.title = FromEdges(left, y, right, y + S(30, dpi));
    y = Bottom(layout.title) + S(6, dpi);
    layout.hint = FromEdges(left, y, right, y + S(20, dpi));
    y = Bottom(layout.hint) + S(18, dpi);
    layout.buttonRow = FromEdges(left, y, right, y + S(44, dpi));
    y = Bottom(layout.buttonRow) + S(18, dpi);
    layout.note = FromEdges(left, y, right, y + S(18, dpi));
    return layout;
}

int EmptyStateMinimumSide(int dpi) { return S(40, dpi); }

EmptyStateButtonPlaces EmptyStateButtonPlacesFor(const QRect& row, int addFilesPreferred,
                                                 int addFolderPreferred, int dpi) {
    const int gap = S(10, dpi);
    const int pad = S(12, dpi);
    const int minimum = S(120, dpi);
    auto width = [&](int preferred) { return std::max(minimum, preferred + pad); };
    const int w1 = width(addFilesPreferred);
    const int w2 = width(addFolderPreferred);
    const int left = (row.left() + Right(row)) / 2 - (w1 + w2 + gap) / 2;
    EmptyStateButtonPlaces places;
    places.addFiles = QRect(left, row.top(), w1, row.height());
    places.addFolder = QRect(left + w1 + gap, row.top(), w2, row.height());
    return places;
}

}  // namespace shell
