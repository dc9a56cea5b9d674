/*
 * Draws the cells of the report view itself instead of leaving them to the style. For each cell
 * paint picks one of two painters: the message column gets the tile and two lines of text, the
 * others one line with a date or size. Both start with the same background and divider, so the
 * cells of a row join into one card. Row data and status are read from the model at each paint and
 * nothing is cached here, so a repaint is enough to show a change.
 */
#include "shell/gui/message_list_delegate.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/gui/qt_text.h"
#include "shell/gui/message_list_model.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/smooth_round_rect.h"
#include "ui/paint/ui_icons.h"
#include "ui/texts/ui_text.h"

namespace shell {

namespace {

constexpr int kEnvelopeIcon = 25;
const QColor kTileFill{230, 238, 247};
const QColor kDivider{242, 242, 242};
const QColor kStatusOk{16, 124, 16};
const QColor kStatusFailed{196, 49, 75};

constexpr int kLineFlags = Qt::AlignVCenter | Qt::TextSingleLine;

int DpiOf(const QStyleOptionViewItem& option) { return ui::WindowDpi(option.widget); }

struct RowColours {
    QColor background;
    QColor title;
    QColor detail;
};

// The accent text colour is used only for a selected row in high contrast; otherwise a selection
// changes the fill but not the text colours.
RowColours ColoursFor(const ui::UiPalette& palette, bool selected) {
    RowColours colours;
    colours.background = selected ? palette.SelectedFill : palette.Window;
    const bool accentText = selected && palette.HighContrast;
    colours.title = accentText ? palette.AccentText : palette.Text;
    colours.detail = accentText ? palette.AccentText : palette.SubText;
    return colours;
}

void DrawElided(QPainter& painter, const QRect& rect, const QString& text, int alignment) {
    // A narrow column can leave no room for text; nothing is drawn then.
    if (rect.width() <= 0) return;
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, alignment | kLineFlags, shown);
}

// Background and divider of one cell of the row.
void PaintRowBackground(QPainter& painter, const QRect& cell, const RowColours& colours,
                        const ui::UiPalette& palette) {
    painter.fillRect(cell, colours.background);
    // QRect::bottom() is the last row inside the cell: with top 56 and height 56 it is 111, so the
    // divider stays within its own cell.
    painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1),
                     palette.HighContrast ? palette.Border : kDivider);
}

}  // namespace

int MessageRowHeight(int dpi) { return ui::ScaleForDpi(56, dpi); }

MessageRowDelegate::MessageRowDelegate(MessageListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QSize MessageRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // Only the height is replaced; the width stays the one Qt works out for the cell.
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    return {base.width(), MessageRowHeight(DpiOf(option))};
}

void MessageRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // The view uses the same painter for other cells, so the font and pen set here must not leak
    // into them.
    painter->save();
    if (index.column() == MessageListModel::kMessageColumn) {
        PaintMessageCell(*painter, option, index.row());
    } else {
        PaintColumnCell(*painter, option, index.row(), index.column());
    }
    painter->restore();
}

void MessageRowDelegate::PaintMessageCell(QPainter& painter, const QStyleOptionViewItem& option,
                                          int rowIndex) const {
    const int dpi = DpiOf(option);
    auto S = [dpi](int n) { return ui::ScaleForDpi(n, dpi); };
    const ui::UiPalette palette = ui::CurrentUiPalette();
    const bool selected = option.state & QStyle::State_Selected;
    const RowColours colours = ColoursFor(palette, selected);
    const QRect b = option.rect;

    PaintRowBackground(painter, b, colours, palette);
    // The selection bar is drawn over the background, and only in this column, so the row gets it
    // once.
    if (selected) painter.fillRect(QRect(b.left(), b.top(), S(3), b.height()), palette.Accent);

    const std::filesystem::path path = model_.PathAt(rowIndex);
    const std::u16string name = DisplayNameOf(path);
    const MailRow& row = model_.RowFor(rowIndex);

    // Tile with the envelope.
    const int tileSide = S(32);
    // Centred in the height: at 96 DPI a 56 pixel row leaves (56 - 32) / 2 = 12 above and below
    // the tile.
    const QRect tile(b.left() + S(16), b.top() + (b.height() - tileSide) / 2, tileSide, tileSide);
    if (palette.HighContrast) {
        ui::FillSmoothRoundRect(painter, tile, colours.background, colours.title, S(6), 1);
    } else {
        ui::FillSmoothRoundRect(painter, tile, selected ? palette.Window : kTileFill, QColor(),
                                S(6), 1);
    }
    // The 16 pixel icon sits in the middle of the 32 pixel tile, with 8 on each side.
    ui::DrawUiIcon(painter, kEnvelopeIcon, QPoint(tile.left() + S(8), tile.top() + S(8)), S(16),
                   palette.HighContrast ? colours.title : palette.Accent);

    // The two text lines.
    const QFont fontA = ui::UiFontForDpi(1, dpi);
    const QFont fontB = ui::UiFontForDpi(2, dpi);
    // QRect::right() is the last pixel inside, hence the + 1. At 96 DPI, in a cell starting at 0,
    // the tile covers 16 to 47 and the text starts at 48 + 12 = 60.
    const int textLeft = tile.right() + 1 + S(12);
    // Never left of textLeft, so a very narrow cell gives lines of width 0, not a negative one.
    const int textRight = std::max(textLeft, b.left() + b.width() - S(12));
    const int l1 = ui::UiRowHeight(dpi);
    const int l2 = QFontMetrics(fontB).height();
    const int gap = S(2);
    // The two lines and their gap are centred as one block: heights of 20 and 16 with a gap of 2
    // leave (56 - 38) / 2 = 9 above.
    const int top = b.top() + (b.height() - l2 - l1 - gap) / 2;
    const QRect line1(textLeft, top, textRight - textLeft, l1);
    QRect line2(textLeft, top + l1 + gap, textRight - textLeft, l2);

    const RowLines lines = BuildRowLines(row, name);
    // The substitute text takes the smaller font and the detail colour, so it can't be mistaken
    // for a real subject.
    if (lines.noSubject) {
        painter.setFont(fontB);
        painter.setPen(colours.detail);
        DrawElided(painter, line1, ui::UiText("SHELL_NO_SUBJECT"), Qt::AlignLeft);
    } else {
        painter.setFont(fontA);
        painter.setPen(colours.title);
        DrawElided(painter, line1, app::ToQString(lines.title), Qt::AlignLeft);
    }

    painter.setFont(fontB);
    const QString status = model_.StatusTextAt(rowIndex);
    // The status is placed before the detail text, because it decides how much of the second line
    // is left.
    if (!status.isEmpty()) {
        const bool ok = model_.StatusAt(rowIndex) == RowStatus::Ok;
        // Rounded up, so that a status that fits is not cut by a fraction of a pixel.
        const int measured =
            static_cast<int>(std::ceil(QFontMetricsF(painter.font()).horizontalAdvance(status)));
        // The status gets at most half the line. On a line of 200, a measured 60 takes 61, while
        // 150 is held to 100 and elided.
        const int width = std::min(measured + 1, line2.width() / 2);
        const QRect statusRect(line2.right() + 1 - width, line2.top(), width, line2.height());
        painter.setPen(palette.HighContrast ? colours.detail : (ok ? kStatusOk : kStatusFailed));
        DrawElided(painter, statusRect, status, Qt::AlignRight);
        // Ends the detail text 8 pixels before the status; the - 1 is there because right() is
        // inclusive. With line2 from 60 to 259 and a status of 61, the status starts at 199 and
        // the detail ends at 190.
        line2.setRight(statusRect.left() - S(8) - 1);
    }
    if (line2.width() > 0) {
        painter.setPen(colours.detail);
        DrawElided(painter, line2, app::ToQString(lines.detail), Qt::AlignLeft);
    }
}

void MessageRowDelegate::PaintColumnCell(QPainter& painter, const QStyleOptionViewItem& option,
                                         int rowIndex, int column) const {
    const int dpi = DpiOf(option);
    const ui::UiPalette palette = ui::CurrentUiPalette();
    const bool selected = option.state & QStyle::State_Selected;
    const RowColours colours = ColoursFor(palette, selected);
    const QRect cell = option.rect;
    PaintRowBackground(painter, cell, colours, palette);

    const MailRow& row = model_.RowFor(rowIndex);
    // Until the summary is loaded there is no text to show, but the background above is already
    // painted, so the card has no hole.
    if (!row.loaded) return;
    painter.setFont(ui::UiFontForDpi(2, dpi));
    painter.setPen(colours.detail);
    // Dates line up at their left edge and sizes at their right. Any other column keeps just its
    // background.
    if (column == MessageListModel::kDateColumn) {
        QRect text = cell.adjusted(0, 0, -ui::ScaleForDpi(12, dpi), 0);
        DrawElided(painter, text, app::ToQString(row.dateText), Qt::AlignLeft);
    } else if (column == MessageListModel::kSizeColumn) {
        QRect text = cell.adjusted(0, 0, -ui::ScaleForDpi(16, dpi), 0);
        DrawElided(painter, text, app::ToQString(row.sizeText), Qt::AlignRight);
    }
}

}  // namespace shell
