#pragma once

// The main window's client area: paints the shell (surface, cards, dividers, splitter with its
// grip, the output step's badge) from the shell's last layout and reports the splitter drag.

#include <QWidget>

#include <functional>

#include "shell/layout/shell_geometry.h"

namespace shell {

class ShellSurface : public QWidget {
    Q_OBJECT
public:
    ShellSurface(const ShellGeometry& geometry, QWidget* parent);

    // The colour the own controls take at a point of this widget.
    QColor BackgroundAt(const QPoint& point) const;

signals:
    void resized();
    // The splitter is dragged: the mouse's y and the press point's offset below its top.
    void splitterDragged(int mouseY, int pressOffset);
    void splitterReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void EndDrag();

    const ShellGeometry& geometry_;
    bool dragging_ = false;
    int pressOffset_ = 0;
};

}  // namespace shell
