/*
 * Turns font and control sizes into the rectangles of the card look. MeasureCardLook first makes
 * row measures from the raw sizes, filling in for controls that report none; ComputeCardLayout
 * then moves a running y from the top down and gives each shown row its rectangle. Rows left out
 * keep default, empty rectangles, which the page takes as the sign to hide the widget. Nothing is
 * kept between calls, so the same input gives the same layout.
 */
#include "ui/convert_page/card_layout.h"

#include <algorithm>

#include "ui/dpi/dpi_scale.h"

namespace ui {

namespace {

struct Pair {
    QRect label;
    QRect control;
};

// A rectangle from its edges, never inside out.
QRect Edges(int left, int top, int right, int bottom) {
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// Side by side needs the label, the gap and the control's minimum together: with a label of 100, a
// minimum of 140 and a scaled gap of 10, width 250 still fits and 249 puts the label above.
Pair LayoutPair(int width, int dpi, int y0, int labelWidth, int minControlWidth, int labelHeight,
                int controlHeight) {
    const int gap = ScaleForDpi(10, dpi);
    if (width < labelWidth + minControlWidth + gap) {
        const int controlTop = y0 + labelHeight + ScaleForDpi(4, dpi);
        return {Edges(0, y0, width, y0 + labelHeight),
                Edges(0, controlTop, width, controlTop + controlHeight)};
    }
    const int labelTop = y0 + (controlHeight - labelHeight) / 2;
    return {Edges(0, labelTop, labelWidth, labelTop + labelHeight),
            Edges(labelWidth + gap, y0, width, y0 + controlHeight)};
}

// One past the last pixel row; QRect::bottom() is one less, and stacking on it would overlap the
// next row by a pixel.
int Bottom(const QRect& r) { return r.top() + r.height(); }

}  // namespace

CardLookMeasures MeasureCardLook(int dpi, const CardLookInputs& in) {
    auto s = [dpi](int n) { return ScaleForDpi(n, dpi); };
    const int f = in.uiRowHeight;
    CardLookMeasures m;
    m.header = std::max(s(22), f + s(4));
    m.formatCards = in.formatCardsHeight;
    m.outputCards = in.outputCardsHeight;
    // Being taller than a text line keeps the centred label of a side-by-side pair from rising
    // above its row.
    m.row = std::max(f + 2 * s(2) + 4, in.lineHeight + s(8));
    m.lineHeight = in.lineHeight;
    m.switchHeight = in.switchHeight >= 0 ? in.switchHeight : in.lineHeight;
    m.linkHeight = std::max(s(24), f + s(6));
    m.linkWidth = in.linkWidth;
    m.buttonHeight = in.buttonHeight >= 0 ? in.buttonHeight : m.row;
    // Without a button the width is 0, so its rectangle comes out empty although a row's height is
    // still counted.
    m.buttonWidth = in.buttonHeight >= 0 ? in.buttonWidth : 0;
    m.nameLabelWidth = in.nameLabelTextWidth + s(2);
    m.attachLabelWidth = in.attachLabelTextWidth + s(2);
    m.attachListWidth = in.widestAttachItemWidth + s(34);
    return m;
}

CardLayout ComputeCardLayout(int width, int dpi, const CardLookMeasures& m, bool showNameRow,
                             bool moreOptions) {
    auto s = [dpi](int n) { return ScaleForDpi(n, dpi); };
    const int w = std::max(1, width);
    CardLayout l;
    l.step1Header = Edges(0, 0, w, m.header);
    const int formatTop = m.header + s(10);
    l.formatCards = Edges(0, formatTop, w, formatTop + m.formatCards);
    const int header2Top = formatTop + m.formatCards + s(20);
    l.step2Header = Edges(0, header2Top, w, header2Top + m.header);
    int y = header2Top + m.header + s(10);

    l.outputCards = Edges(0, y, w, y + m.outputCards);
    y += m.outputCards;
    if (showNameRow) {
        const Pair name =
            LayoutPair(w, dpi, y + s(10), m.nameLabelWidth, s(140), m.lineHeight, m.row);
        l.nameLabel = name.label;
        l.nameEdit = name.control;
        // The control ends the pair in both arrangements, so its lower edge alone moves y on.
        y = Bottom(name.control);
    }
    y += s(12);
    l.imagesSwitch = Edges(0, y, w, y + m.switchHeight);
    y += m.switchHeight + s(12);
    l.moreOptionsLink = Edges(0, y, std::min(m.linkWidth, w), y + m.linkHeight);
    y += m.linkHeight;
    if (moreOptions) {
        y += s(10);
        l.pageBreakSwitch = Edges(0, y, w, y + m.switchHeight);
        y += m.switchHeight + s(10);
        const Pair attach =
            LayoutPair(w, dpi, y, m.attachLabelWidth, m.attachListWidth, m.lineHeight, m.row);
        l.attachLabel = attach.label;
        l.attachList = attach.control;
        y = Bottom(attach.control) + s(12);
        l.renameButton = Edges(0, y, std::min(m.buttonWidth, w), y + m.buttonHeight);
        y += m.buttonHeight;
    }
    l.totalHeight = y;
    return l;
}

QString RenameButtonCaption(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) --end;
    return text.left(end) + QChar(0x2026);
}

}  // namespace ui
