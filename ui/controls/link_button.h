#pragma once

// A caption drawn as a link: underlined while the mouse is over it or it has the focus, with the
// hand cursor while it can be clicked.

#include "ui/controls/drawn_button.h"

namespace ui {

class CUiLinkButton : public CUiDrawnButton {
    Q_OBJECT

public:
    CUiLinkButton(QWidget* parent, int id, const QString& caption);

    int PreferredWidth() const;
    QSize sizeHint() const override;

protected:
    void PaintButton(QPainter& painter, const QRect& rect) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateCursor();
};

}  // namespace ui
