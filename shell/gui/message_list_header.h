#pragma once

// The report view's column header: captions in the secondary font and colour on the window
// colour, the message caption moved right over the tiles, and a thin line along the bottom.

#include <QHeaderView>

namespace shell {

class MessageListHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit MessageListHeader(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace shell
