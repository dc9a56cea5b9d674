#pragma once

// A row of tiles standing for the entries of a combo box of the page: tile i stands for the
// entry at indexMap[i].

#include <QComboBox>
#include <QPointer>

#include <vector>

#include "ui/controls/choice_group.h"
#include "ui/controls/choice_layout.h"

namespace ui {

class CUiSegmented : public CUiChoiceGroup {
    Q_OBJECT

public:
    CUiSegmented(QWidget* parent, int id, QComboBox* comboBox, std::vector<int> indexMap,
                 int layoutMode, std::string_view captionKey);

    void SetMaxColumns(int columns) { maxColumns_ = columns; }
    void SetCompact(bool compact) { compact_ = compact; }
    int ColumnCount() const;
    int LayoutMode() const { return layoutMode_; }

    // Texts again after a language change, then a new layout and a full repaint.
    void Relocalize();

    void SyncFromSource() override;
    int LayoutItems() override;
    int GetPreferredHeight() const override;
    // The bar's width when every item gets the widest item's width.
    int PreferredWidth() const;
    void DrawItem(QPainter& painter, const QRect& rect, int index,
                  CUiChoiceButton& button) override;
    void CommitSelection(int index) override;

    // The combo entry a tile stands for, when choosing it changes the combo box: -1 when the
    // tile maps nowhere, outside the list, or to the entry already selected.
    static int EntryToSelect(const std::vector<int>& indexMap, int tile, int comboCount,
                             int comboCurrent);

private:
    int ItemNaturalWidth(int index) const;
    int RowHeight() const;
    StackLayout ComputeLayout(int clientWidth) const;

    QPointer<QComboBox> combo_;
    std::vector<int> indexMap_;
    int layoutMode_;
    int maxColumns_ = 0;
    bool compact_ = false;
};

}  // namespace ui
