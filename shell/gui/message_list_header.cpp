#include "shell/gui/message_list_header.h"

#include <QPainter>

#include "ui/dpi/dpi_scale.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"

namespace shell {

namespace {

const QColor kHeaderLine{226, 226, 226};
constexpr int kMaxCaptionLength = 128;

}  // namespace

MessageListHeader::MessageListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setSortIndicatorShown(false);
    setHighlightSections(false);
}

void MessageListHeader::paintEvent(QPaintEvent* event) {
    const ui::UiPalette palette = ui::CurrentUiPalette();
    {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette.Window);
    }
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    const QRect r = viewport()->rect();
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1),
                     palette.HighContrast ? palette.Border : kHeaderLine);
}

void MessageListHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const ui::UiPalette palette = ui::CurrentUiPalette();
    const int dpi = ui::WindowDpi(this);
    painter->save();
    painter->fillRect(rect, palette.Window);
    const QString caption = model() ? model()
                                          ->headerData(logicalIndex, orientation(), Qt::DisplayRole)
                                          .toString()
                                          .left(kMaxCaptionLength)
                                    : QString();
    QRect text = rect;
    int alignment = Qt::AlignLeft;
    if (logicalIndex == 0) {
        text.setLeft(rect.left() + ui::ScaleForDpi(60, dpi));
    } else if (logicalIndex == 1) {
        text.setRight(rect.right() - ui::ScaleForDpi(16, dpi));
        alignment = Qt::AlignRight;
    }
    painter->setFont(ui::UiFontForDpi(2, dpi));
    painter->setPen(palette.SubText);
    const QString shown = painter->fontMetrics().elidedText(caption, Qt::ElideRight, text.width());
    painter->drawText(text, alignment | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
}

}  // namespace shell
