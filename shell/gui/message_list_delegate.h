#pragma once

// Paints the report view's rows as two-line cards: envelope tile, subject (or the no-subject
// text), sender and file name, the status of the last run, and the date and size columns.

#include <QStyledItemDelegate>

namespace shell {

class MessageListModel;

class MessageRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    MessageRowDelegate(MessageListModel& model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void PaintMessageCell(QPainter& painter, const QStyleOptionViewItem& option, int row) const;
    void PaintColumnCell(QPainter& painter, const QStyleOptionViewItem& option, int row,
                         int column) const;

    MessageListModel& model_;
};

// The height of one card at `dpi`.
int MessageRowHeight(int dpi);

}  // namespace shell
