/*
 * Draws the basic shapes that controls are composed of. FillRoundRect picks the route: small radii
 * go to the square FillRectFramed, larger ones to the smooth drawing code, which in turn takes its
 * path from RoundRectPath here. Functions that change the painter's pen, brush or hints save and
 * restore it, while the plain rectangle and gradient fills use fillRect and leave that state
 * alone.
 */
#include "ui/paint/primitives.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "ui/paint/palette.h"
#include "ui/paint/smooth_round_rect.h"

namespace ui {

void FillRectFramed(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& frame) {
    if (rect.isEmpty()) return;
    if (fill.isValid()) painter.fillRect(rect, fill);
    if (!frame.isValid()) return;
    // The frame is painted after the fill so that it wins on the edge pixels. QRect's right() is
    // left + width - 1, so the last strip of a rectangle at x 10 with width 5 is column 14, still
    // inside.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), frame);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), frame);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), frame);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), frame);
}

void FillRoundRect(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& outline,
                   int radius) {
    if (rect.isEmpty()) return;
    const QColor frame = outline.isValid() ? outline : fill;
    if (radius <= 1) {
        FillRectFramed(painter, rect, fill, frame);
        return;
    }
    FillSmoothRoundRect(painter, rect, fill, frame, radius, 1);
}

qreal RoundRectDiameter(const QRectF& rect, qreal radius) {
    // The limit keeps opposite corners from overlapping: 40 x 10 with radius 8 gives min(16, 40,
    // 10) = 10, which turns the short sides into half circles.
    return std::min({2 * radius, rect.width(), rect.height()});
}

void RoundRectPath(QPainterPath& path, const QRectF& rect, qreal radius) {
    const qreal d = RoundRectDiameter(rect, radius);
    if (d <= 0.5) {
        path.addRect(rect);
        return;
    }
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Clockwise on screen from the top-left corner; Qt's angles run counter-clockwise, so each
    // corner sweeps -90 degrees.
    path.moveTo(l, t + d / 2);
    // arcTo first draws a straight line from the current point to the start of its arc, which is
    // how the sides come about. The corner order must stay as it is, or those lines would cross
    // the shape.
    path.arcTo(QRectF(l, t, d, d), 180, -90);
    path.arcTo(QRectF(r - d, t, d, d), 90, -90);
    path.arcTo(QRectF(r - d, b - d, d, d), 0, -90);
    path.arcTo(QRectF(l, b - d, d, d), 270, -90);
    path.closeSubpath();
}

void FillCircle(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& outline) {
    if (rect.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    if (fill.isValid()) {
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(rect));
    }
    if (outline.isValid()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(outline, 1));
        // A one-pixel pen reaches half a pixel to each side of its path, so the inset keeps the
        // ring within the rectangle.
        painter.drawEllipse(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

int GradientRowPercent(int row, const QRect& gradientRect) {
    const int h = gradientRect.height();
    if (h <= 0) return -1;
    // For a box with top 10 and height 20, row 15 gives 5 * 100 / 20 = 25. Its last row, 29, gives
    // 95; 100 is reached from row 30 on, below the box.
    return std::clamp(row - gradientRect.top(), 0, h) * 100 / h;
}

void FillVerticalGradient(QPainter& painter, const QRect& target, const QRect& gradientRect,
                          const QColor& top, const QColor& bottom) {
    if (target.isEmpty() || gradientRect.height() <= 0) return;
    // Colours depend on the row's place in gradientRect, not in target, so a box painted in
    // several pieces shows one continuous gradient.
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const int percent = GradientRowPercent(y, gradientRect);
        painter.fillRect(QRect(target.left(), y, target.width(), 1),
                         BlendColour(top, bottom, percent));
    }
}

void FillVerticalGradient(QPainter& painter, const QRect& rect, const QColor& top,
                          const QColor& bottom) {
    FillVerticalGradient(painter, rect, rect, top, bottom);
}

void DrawPlainFocusRect(QPainter& painter, const QRect& rect) {
    if (rect.width() < 2 || rect.height() < 2) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black, 1);
    pen.setCosmetic(true);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setBackground(Qt::white);
    // Opaque mode paints the gaps between the black dashes in the white background colour, which
    // keeps the line visible on dark and light surfaces.
    painter.setBackgroundMode(Qt::OpaqueMode);
    // A one-pixel outline drawn by drawRect covers one pixel more than the given size, hence the
    // reduction by 1. It is also why sizes below 2 are turned away above.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

int FontTextHeight(const QFont& font) { return QFontMetrics(font).height(); }

}  // namespace ui
