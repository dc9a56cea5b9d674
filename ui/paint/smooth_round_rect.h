#pragma once

// The anti-aliased rounded rectangle the own controls and pages share.

#include <QColor>
#include <QRect>

class QPainter;

namespace ui {

// Where the outline of a smooth rounded rectangle runs: the pen width w is at least 1, the path
// lies on the rectangle shrunk by w / 2 on every side, with radius max(0, radius - w / 2).
struct SmoothOutline {
    QRectF rect;
    qreal radius = 0;
    int width = 1;
};
SmoothOutline SmoothOutlineGeometry(const QRect& rect, int radius, int outlineWidth);

// Fill (unless none) and outline (unless none) of a rounded rectangle; nothing for an empty one.
void FillSmoothRoundRect(QPainter& painter, const QRect& rect, const QColor& fill,
                         const QColor& outline, int radius, int outlineWidth);
// The same with a dashed outline: 4 on, 3 off, in pen widths.
void FillSmoothRoundRectDashed(QPainter& painter, const QRect& rect, const QColor& fill,
                               const QColor& outline, int radius, int outlineWidth);

}  // namespace ui
