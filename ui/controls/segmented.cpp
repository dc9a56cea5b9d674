/*
 * Shows entries of a page's combo box as tiles in rows and writes the chosen tile back to the
 * combo box. indexMap_ translates both ways: SyncFromSource looks up the tile for the current
 * entry, and CommitSelection uses EntryToSelect to get the entry for a tile. The combo box owns
 * the state, so each commit ends with a sync. ComputeLayout serves both placement and preferred
 * height, working from the natural width of each tile and one common row height.
 */
#include "ui/controls/segmented.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "ui/controls/choice_layout.h"
#include "ui/controls/keyboard_cues.h"
#include "ui/controls/own_control_measures.h"
#include "ui/dpi/control_measures.h"
#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/primitives.h"
#include "ui/paint/smooth_round_rect.h"
#include "ui/texts/ui_text.h"
#include "ui/texts/widget_text.h"

namespace ui {

namespace {

const QColor kHotBorder{185, 185, 185};

}  // namespace

CUiSegmented::CUiSegmented(QWidget* parent, int id, QComboBox* comboBox, std::vector<int> indexMap,
                           int layoutMode, std::string_view captionKey)
    : CUiChoiceGroup(parent, id, captionKey),
      combo_(comboBox),
      indexMap_(std::move(indexMap)),
      layoutMode_(layoutMode) {}

int CUiSegmented::ColumnCount() const {
    return SegmentColumnCount(layoutMode_, maxColumns_, ItemCount());
}

void CUiSegmented::Relocalize() {
    // The texts come first because the layout below measures them.
    Binder().Relocalize();
    if (!CaptionKey().empty()) SetWidgetText(this, UiText(CaptionKey()));
    LayoutItems();
    update();
    // setGeometry() does nothing for a tile whose rectangle stays the same, so the tiles are told
    // to repaint themselves.
    for (int i = 0; i < ItemCount(); ++i) Item(i)->update();
}

// With indexMap {2, 0}, three entries and entry 2 current, tile 1 gives 0, while tile 0 gives -1
// because its entry is already selected.
int CUiSegmented::EntryToSelect(const std::vector<int>& indexMap, int tile, int comboCount,
                                int comboCurrent) {
    // Checked before indexMap is read, so a tile of -1 (no selection) or one past the map is not
    // used as an index.
    if (tile < 0 || tile >= static_cast<int>(indexMap.size())) return -1;
    const int entry = indexMap[tile];
    if (entry < 0 || entry >= comboCount || entry == comboCurrent) return -1;
    return entry;
}

void CUiSegmented::SyncFromSource() {
    if (!combo_) return;
    const int current = combo_->currentIndex();
    int tile = -1;
    // A combo box without a selection reports -1. Without this test, that would match a tile
    // mapped to -1, which stands for no entry. An entry that is not in the map also leaves no tile
    // selected, and when two tiles share an entry the first one is taken.
    if (current >= 0) {
        const auto it = std::find(indexMap_.begin(), indexMap_.end(), current);
        if (it != indexMap_.end()) tile = static_cast<int>(it - indexMap_.begin());
    }
    SetSelection(tile);
    EnableItems(combo_->isEnabled());
}

void CUiSegmented::CommitSelection(int index) {
    if (!combo_) return;
    const int entry = EntryToSelect(indexMap_, index, combo_->count(), combo_->currentIndex());
    // Not blocked: the page hears this one change.
    if (entry >= 0) combo_->setCurrentIndex(entry);
    // Runs even when the combo box was left alone. A tile that maps nowhere does not stay
    // selected: the selection goes back to the tile of the current entry, or to none.
    SyncFromSource();
}

// The caption is measured with its "&" taken as a mnemonic mark, as it is drawn, so the mark adds
// no width. The description is measured as plain text.
int CUiSegmented::ItemNaturalWidth(int index) const {
    const int dpi = WindowDpi(this);
    const QFont captionFont = UiFontForDpi(layoutMode_ == 1 ? 1 : 0, dpi);
    const QString subText = ItemSubText(index);
    const int captionWidth =
        MeasureTextWidth(Item(index)->text(), captionFont, Qt::TextShowMnemonic);
    const int descriptionWidth =
        subText.isEmpty() ? 0 : MeasureTextWidth(subText, UiFontForDpi(2, dpi));
    return SegmentItemWidth(captionWidth, descriptionWidth, ItemIcon(index) != 0, compact_,
                            layoutMode_, dpi);
}

// A description on a single tile sets the height for all rows, so tiles with and without one line
// up.
int CUiSegmented::RowHeight() const {
    bool anyDescription = false;
    for (int i = 0; i < ItemCount(); ++i) anyDescription |= !ItemSubText(i).isEmpty();
    const int dpi = WindowDpi(this);
    return TileRowHeight(anyDescription, UiRowHeight(dpi), dpi);
}

StackLayout CUiSegmented::ComputeLayout(int clientWidth) const {
    const int count = ItemCount();
    const int cols = ColumnCount();
    // A column is as wide as its widest tile needs. Five tiles in three columns with widths 60,
    // 80, 50, 90, 40 give 90, 80, 50, as tiles 0 and 3 share a column, and so do 1 and 4. With
    // tiles present, the column count must be at least 1, or the remainder below divides by zero.
    std::vector<int> columnNatural(cols, 0);
    for (int i = 0; i < count; ++i)
        columnNatural[i % cols] = std::max(columnNatural[i % cols], ItemNaturalWidth(i));
    const int dpi = WindowDpi(this);
    return LayoutTileRows(count, cols, columnNatural, RowHeight(), ScaleForDpi(8, dpi),
                          ScaleForDpi(8, dpi), clientWidth);
}

int CUiSegmented::LayoutItems() {
    if (ItemCount() == 0) return 0;
    const StackLayout layout = ComputeLayout(width());
    for (int i = 0; i < ItemCount(); ++i) Item(i)->setGeometry(layout.items[i]);
    return layout.height;
}

int CUiSegmented::GetPreferredHeight() const {
    if (ItemCount() == 0) return 0;
    // Only the height is kept, so the width of 1 is a filler and the result does not depend on the
    // current width.
    return ComputeLayout(1).height;
}

int CUiSegmented::PreferredWidth() const {
    std::vector<int> widths;
    for (int i = 0; i < ItemCount(); ++i) widths.push_back(ItemNaturalWidth(i));
    return widths.empty() ? 0 : SegmentedBarWidth(widths, compact_, WindowDpi(this));
}

void CUiSegmented::DrawItem(QPainter& painter, const QRect& rect, int index,
                            CUiChoiceButton& button) {
    const UiPalette p = CurrentUiPalette();
    const int dpi = WindowDpi(&button);
    const bool selected = index == SelectedIndex();
    const bool enabled = button.isEnabled();
    const bool hot = button.Hot() && enabled;
    // Fills the whole rectangle first, because the rounded tile drawn later leaves the corners
    // uncovered.
    painter.fillRect(rect, p.HighContrast ? p.Window : BackgroundColor());

    QColor fill = p.Window, border = p.Border, title = p.Text, description = p.SubText;
    // The order decides between states: disabled wins over selected, and selected over hot. The
    // border width below looks at `selected` alone, so a disabled selected tile keeps its thicker
    // border.
    if (!enabled) {
        border = p.DisabledText;
        title = description = p.DisabledText;
    } else if (selected) {
        fill = p.SelectedFill;
        border = p.Accent;
        title = description = p.SelectedText;
    } else if (hot) {
        fill = p.Panel;
        if (!p.HighContrast) border = kHotBorder;
    }
    FillSmoothRoundRect(painter, rect, fill, border, ScaleForDpi(6, dpi),
                        selected ? ScaleForDpi(2, dpi) : 1);

    const QFont titleFont = UiFontForDpi(1, dpi);
    const QFont descriptionFont = UiFontForDpi(2, dpi);
    const QString subText = ItemSubText(index);
    const int titleHeight = FontTextHeight(titleFont);
    const int descriptionHeight = subText.isEmpty() ? 0 : FontTextHeight(descriptionFont);
    // Centres title and description as one block: in a height of 60 with lines of 20 and 15, the
    // title starts at 12 and the description at 32. Without a description its height is 0 and the
    // title is centred alone.
    const int top = rect.top() + (rect.height() - descriptionHeight - titleHeight) / 2;
    const int left = rect.left() + ScaleForDpi(6, dpi);
    // Stops at 0 for a tile narrower than its two margins, so no negative width reaches the
    // eliding and drawing.
    const int textWidth = std::max(0, rect.width() - 2 * ScaleForDpi(6, dpi));
    const int mnemonic = ShowsMnemonics(button) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;

    painter.setFont(titleFont);
    painter.setPen(title);
    const QFontMetrics titleMetrics(titleFont);
    painter.drawText(
        QRect(left, top, textWidth, titleHeight), Qt::AlignCenter | Qt::TextSingleLine | mnemonic,
        titleMetrics.elidedText(button.text(), Qt::ElideRight, textWidth, Qt::TextShowMnemonic));
    if (!subText.isEmpty()) {
        painter.setFont(descriptionFont);
        painter.setPen(description);
        painter.drawText(
            QRect(left, top + titleHeight, textWidth, descriptionHeight),
            Qt::AlignCenter | Qt::TextSingleLine,
            QFontMetrics(descriptionFont).elidedText(subText, Qt::ElideRight, textWidth));
    }
    // Drawn last and inset, so that it lies on top of the fill and inside the border.
    if (ShowsFocusCue(button)) {
        const int inset = ScaleForDpi(3, dpi);
        DrawPlainFocusRect(painter, rect.adjusted(inset, inset, -inset, -inset));
    }
}

}  // namespace ui
