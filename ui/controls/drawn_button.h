#pragma once

// Base of the own buttons that paint themselves through PaintButton: keeps the colour behind the
// button; the hover and focus handling is that of every own button (OwnButtonHoverFocus).

#include <QAbstractButton>
#include <QColor>

#include "ui/controls/button_input.h"

namespace ui {

class CUiDrawnButton : public OwnButtonHoverFocus<QAbstractButton> {
    Q_OBJECT

public:
    explicit CUiDrawnButton(QWidget* parent);

    void SetBackgroundColor(const QColor& colour);  // repaints only on change
    QColor BackgroundColor() const { return background_; }

protected:
    virtual void PaintButton(QPainter& painter, const QRect& rect) = 0;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor background_{255, 255, 255};
};

}  // namespace ui
