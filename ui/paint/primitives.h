#pragma once

// Fill and outline primitives of the own controls. Rectangles cover the pixels from x to
// x + width - 1; colours are opaque, and an invalid QColor means "none".

#include <QColor>
#include <QRect>

class QFont;
class QPainter;
class QPainterPath;

namespace ui {

// A solid fill and, with a valid frame colour, a one-pixel frame just inside the rectangle.
void FillRectFramed(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& frame);

// A rounded rectangle with corner circles of 2 x radius, outlined one pixel in `outline` (in the
// fill colour when outline is none). Empty rectangles draw nothing; a radius of 1 or less gives
// FillRectFramed.
void FillRoundRect(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& outline,
                   int radius);

// The corner diameter a rounded rectangle really gets: the smallest of 2 x radius, the width and
// the height.
qreal RoundRectDiameter(const QRectF& rect, qreal radius);

// Adds a closed rounded-rectangle figure; a plain rectangle when the diameter is 0.5 or less.
void RoundRectPath(QPainterPath& path, const QRectF& rect, qreal radius);

// An anti-aliased disc in the rectangle's ellipse and, with a valid outline colour, a one-pixel
// ring inset by half a pixel.
void FillCircle(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& outline);

// The blend percent of one pixel row of a vertical gradient box: (row - top) clamped to the
// height, times 100 / height. -1 for a box without height.
int GradientRowPercent(int row, const QRect& gradientRect);

// Fills each row of `target` with the colour of its row in the gradient box.
void FillVerticalGradient(QPainter& painter, const QRect& target, const QRect& gradientRect,
                          const QColor& top, const QColor& bottom);
void FillVerticalGradient(QPainter& painter, const QRect& rect, const QColor& top,
                          const QColor& bottom);

// The dotted focus rectangle, black on white, just inside `rect`.
void DrawPlainFocusRect(QPainter& painter, const QRect& rect);

// The height of one line of text in `font`.
int FontTextHeight(const QFont& font);

}  // namespace ui
