/*
 * Draws rounded rectangles with smooth edges, solid or dashed. Both public fill functions end in
 * Draw, which fills the full rectangle first and then strokes the outline over it, on the inset
 * path that SmoothOutlineGeometry computes. Paths come from RoundRectPath, so its limit on the
 * corner diameter holds here too.
 */
#include "ui/paint/smooth_round_rect.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "ui/paint/primitives.h"

namespace ui {

namespace {

void Draw(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& outline,
          int radius, int outlineWidth, bool dashed) {
    if (rect.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (fill.isValid()) {
        QPainterPath path;
        RoundRectPath(path, QRectF(rect), radius);
        // Rebuilding the colour from rgb() discards its alpha, so the fill is opaque; the outline
        // is treated the same way.
        painter.fillPath(path, QColor(fill.rgb()));
    }
    if (outline.isValid()) {
        const SmoothOutline geometry = SmoothOutlineGeometry(rect, radius, outlineWidth);
        QPainterPath path;
        RoundRectPath(path, geometry.rect, geometry.radius);
        QPen pen(QColor(outline.rgb()), geometry.width);
        if (dashed) pen.setDashPattern({4, 3});
        painter.strokePath(path, pen);
    }
    painter.restore();
}

}  // namespace

SmoothOutline SmoothOutlineGeometry(const QRect& rect, int radius, int outlineWidth) {
    SmoothOutline outline;
    outline.width = std::max(1, outlineWidth);
    // The stroke is centred on its path, so an inset of half the width puts its outer edge back on
    // the rectangle. With radius 6 and width 3 the path is inset by 1.5 and has radius 4.5, and
    // the outer edge regains radius 6.
    const qreal half = outline.width / 2.0;
    outline.rect = QRectF(rect).adjusted(half, half, -half, -half);
    outline.radius = std::max<qreal>(0, radius - half);
    return outline;
}

void FillSmoothRoundRect(QPainter& painter, const QRect& rect, const QColor& fill,
                         const QColor& outline, int radius, int outlineWidth) {
    Draw(painter, rect, fill, outline, radius, outlineWidth, false);
}

void FillSmoothRoundRectDashed(QPainter& painter, const QRect& rect, const QColor& fill,
                               const QColor& outline, int radius, int outlineWidth) {
    Draw(painter, rect, fill, outline, radius, outlineWidth, true);
}

}  // namespace ui
