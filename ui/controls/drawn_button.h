#pragma once

// Base of the own buttons that paint themselves through PaintButton: keeps the colour behind the
// button and whether the mouse is over it, repainting once on entering and once on leaving.

#include <QAbstractButton>
#include <QColor>

namespace ui {

class CUiDrawnButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CUiDrawnButton(QWidget* parent);

    void SetBackgroundColor(const QColor& colour);  // repaints only on change
    QColor BackgroundColor() const { return background_; }
    bool Hot() const { return hot_; }

protected:
    virtual void PaintButton(QPainter& painter, const QRect& rect) = 0;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QColor background_{255, 255, 255};
    bool hot_ = false;
};

}  // namespace ui
