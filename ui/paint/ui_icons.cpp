/*
 * Draws line icons from a table of simple shapes on a square grid. IconShapes looks up the shapes
 * of an icon number, TraceUiIcon scales them to the wanted size and hands them to an IconSink, and
 * DrawUiIcon supplies a sink that paints. The geometry thus stays apart from the painting, and
 * another sink can receive the same shapes. The sink relies on the pen and brush that DrawUiIcon
 * sets before tracing.
 */
#include "ui/paint/ui_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/dpi/dpi_scale.h"

namespace ui {

namespace {

// The meaning of the eight numbers depends on the kind. Line holds its two end points, Rect and
// Pill the top-left and bottom-right corners, Circle the centre and the radius, and Arc the two
// corners of its ellipse box followed by a start and an end point. Places a kind does not use are
// 0. Shapes of one icon must stay together and in icon order, because icons are found by position:
// adding or removing a shape shifts the starts of all later icons in kIconStarts.
constexpr IconShape kShapes[] = {
    // 1
    {IconShapeKind::Rect, {5, 3, 19, 21, 0, 0, 0, 0}},
    {IconShapeKind::Line, {14, 3, 19, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {14, 3, 14, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {14, 8, 19, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 12, 12, 18, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 15, 15, 15, 0, 0, 0, 0}},
    // 2
    {IconShapeKind::Line, {3, 7, 9, 7, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 7, 11, 9, 0, 0, 0, 0}},
    {IconShapeKind::Line, {11, 9, 21, 9, 0, 0, 0, 0}},
    {IconShapeKind::Rect, {3, 7, 21, 19, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 12, 12, 17, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 14, 15, 14, 0, 0, 0, 0}},
    // 3
    {IconShapeKind::Line, {5, 7, 19, 7, 0, 0, 0, 0}},
    {IconShapeKind::Line, {10, 7, 10, 5, 0, 0, 0, 0}},
    {IconShapeKind::Line, {10, 5, 14, 5, 0, 0, 0, 0}},
    {IconShapeKind::Line, {14, 5, 14, 7, 0, 0, 0, 0}},
    {IconShapeKind::Line, {8, 7, 9, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {16, 7, 15, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 20, 15, 20, 0, 0, 0, 0}},
    // 4
    {IconShapeKind::Line, {12, 5, 12, 19, 0, 0, 0, 0}},
    {IconShapeKind::Line, {5, 12, 12, 5, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 5, 19, 12, 0, 0, 0, 0}},
    // 5
    {IconShapeKind::Line, {12, 19, 12, 5, 0, 0, 0, 0}},
    {IconShapeKind::Line, {5, 12, 12, 19, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 19, 19, 12, 0, 0, 0, 0}},
    // 6
    {IconShapeKind::Line, {15, 6, 9, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 12, 15, 18, 0, 0, 0, 0}},
    // 7
    {IconShapeKind::Line, {9, 6, 15, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {15, 12, 9, 18, 0, 0, 0, 0}},
    // 8
    {IconShapeKind::Circle, {12, 12, 3, 0, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 2, 12, 5, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 19, 12, 22, 0, 0, 0, 0}},
    {IconShapeKind::Line, {2, 12, 5, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {19, 12, 22, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {5, 5, 7, 7, 0, 0, 0, 0}},
    {IconShapeKind::Line, {17, 17, 19, 19, 0, 0, 0, 0}},
    {IconShapeKind::Line, {19, 5, 17, 7, 0, 0, 0, 0}},
    {IconShapeKind::Line, {7, 17, 5, 19, 0, 0, 0, 0}},
    // 9
    {IconShapeKind::Rect, {5, 3, 19, 21, 0, 0, 0, 0}},
    {IconShapeKind::Line, {14, 3, 19, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 17, 12, 10, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 13, 12, 10, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 10, 15, 13, 0, 0, 0, 0}},
    // 10
    {IconShapeKind::Rect, {3, 4, 11, 20, 0, 0, 0, 0}},
    {IconShapeKind::Rect, {13, 4, 21, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {5, 9, 9, 9, 0, 0, 0, 0}},
    {IconShapeKind::Line, {5, 13, 9, 13, 0, 0, 0, 0}},
    {IconShapeKind::Line, {15, 9, 19, 9, 0, 0, 0, 0}},
    {IconShapeKind::Line, {15, 13, 19, 13, 0, 0, 0, 0}},
    // 11
    {IconShapeKind::Rect, {3, 3, 10, 10, 0, 0, 0, 0}},
    {IconShapeKind::Rect, {3, 14, 10, 21, 0, 0, 0, 0}},
    {IconShapeKind::Rect, {14, 9, 21, 16, 0, 0, 0, 0}},
    {IconShapeKind::Line, {10, 6, 12, 6, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 6, 12, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {10, 18, 12, 18, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 18, 12, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 12, 14, 12, 0, 0, 0, 0}},
    // 12
    {IconShapeKind::Rect, {3, 9, 10, 16, 0, 0, 0, 0}},
    {IconShapeKind::Rect, {14, 3, 21, 10, 0, 0, 0, 0}},
    {IconShapeKind::Rect, {14, 14, 21, 21, 0, 0, 0, 0}},
    {IconShapeKind::Line, {10, 12, 12, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 6, 12, 18, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 6, 14, 6, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 18, 14, 18, 0, 0, 0, 0}},
    // 13
    {IconShapeKind::Circle, {12, 12, 9, 0, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 7, 12, 13, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 16, 12, 17, 0, 0, 0, 0}},
    // 14
    {IconShapeKind::Line, {6, 8, 18, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {6, 8, 9, 5, 0, 0, 0, 0}},
    {IconShapeKind::Line, {18, 16, 6, 16, 0, 0, 0, 0}},
    {IconShapeKind::Line, {18, 16, 15, 19, 0, 0, 0, 0}},
    // 15
    {IconShapeKind::Line, {20, 12, 5, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {5, 12, 11, 6, 0, 0, 0, 0}},
    {IconShapeKind::Line, {5, 12, 11, 18, 0, 0, 0, 0}},
    // 16
    {IconShapeKind::Line, {3, 8, 10, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {10, 8, 12, 10, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 10, 21, 10, 0, 0, 0, 0}},
    {IconShapeKind::Line, {3, 8, 3, 19, 0, 0, 0, 0}},
    {IconShapeKind::Line, {3, 19, 19, 19, 0, 0, 0, 0}},
    {IconShapeKind::Line, {21, 10, 21, 13, 0, 0, 0, 0}},
    {IconShapeKind::Line, {19, 19, 22, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {22, 12, 6, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {6, 12, 3, 19, 0, 0, 0, 0}},
    // 17
    {IconShapeKind::Arc, {4, 4, 20, 20, 18, 6, 20, 12}},
    {IconShapeKind::Line, {20, 4, 20, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {20, 8, 16, 8, 0, 0, 0, 0}},
    // 18
    {IconShapeKind::Line, {12, 3, 12, 6, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 18, 12, 21, 0, 0, 0, 0}},
    {IconShapeKind::Line, {3, 12, 6, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {18, 12, 21, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {6, 6, 8, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {16, 16, 18, 18, 0, 0, 0, 0}},
    {IconShapeKind::Line, {6, 18, 8, 16, 0, 0, 0, 0}},
    {IconShapeKind::Line, {16, 8, 18, 6, 0, 0, 0, 0}},
    // 19
    {IconShapeKind::Line, {12, 3, 7, 11, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 3, 17, 11, 0, 0, 0, 0}},
    {IconShapeKind::Arc, {6, 9, 18, 21, 7, 11, 17, 11}},
    // 20
    {IconShapeKind::Arc, {11, 4, 20, 13, 18, 4, 20, 7}},
    {IconShapeKind::Line, {12, 12, 4, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {4, 20, 5, 21, 0, 0, 0, 0}},
    // 21
    {IconShapeKind::Line, {4, 9, 4, 4, 0, 0, 0, 0}},
    {IconShapeKind::Line, {4, 4, 9, 4, 0, 0, 0, 0}},
    {IconShapeKind::Line, {20, 15, 20, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {20, 20, 15, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {4, 4, 11, 11, 0, 0, 0, 0}},
    {IconShapeKind::Line, {20, 20, 13, 13, 0, 0, 0, 0}},
    // 22
    {IconShapeKind::Line, {4, 8, 17, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {17, 8, 14, 5, 0, 0, 0, 0}},
    {IconShapeKind::Line, {20, 16, 7, 16, 0, 0, 0, 0}},
    {IconShapeKind::Line, {7, 16, 10, 19, 0, 0, 0, 0}},
    // 23
    {IconShapeKind::Rect, {4, 4, 11, 11, 0, 0, 0, 0}},
    {IconShapeKind::Rect, {13, 4, 20, 11, 0, 0, 0, 0}},
    {IconShapeKind::Rect, {4, 13, 11, 20, 0, 0, 0, 0}},
    {IconShapeKind::Rect, {13, 13, 20, 20, 0, 0, 0, 0}},
    // 24
    {IconShapeKind::Line, {4, 6, 5, 6, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 6, 20, 6, 0, 0, 0, 0}},
    {IconShapeKind::Line, {4, 12, 5, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 12, 20, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {4, 18, 5, 18, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 18, 20, 18, 0, 0, 0, 0}},
    // 25
    {IconShapeKind::Rect, {3, 5, 21, 19, 0, 0, 0, 0}},
    {IconShapeKind::Line, {3, 7, 12, 13, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 13, 21, 7, 0, 0, 0, 0}},
    // 26
    {IconShapeKind::Circle, {10, 10, 6, 0, 0, 0, 0, 0}},
    {IconShapeKind::Line, {15, 15, 20, 20, 0, 0, 0, 0}},
    // 27
    {IconShapeKind::Line, {16, 6, 16, 16, 0, 0, 0, 0}},
    {IconShapeKind::Arc, {8, 12, 16, 20, 8, 16, 16, 16}},
    {IconShapeKind::Line, {8, 16, 8, 6, 0, 0, 0, 0}},
    {IconShapeKind::Arc, {8, 4, 12, 8, 12, 6, 8, 6}},
    {IconShapeKind::Line, {12, 6, 12, 15, 0, 0, 0, 0}},
    // 28
    {IconShapeKind::Pill, {2, 8, 13, 16, 0, 0, 0, 0}},
    {IconShapeKind::Pill, {11, 8, 22, 16, 0, 0, 0, 0}},
    // 29
    {IconShapeKind::Line, {4, 15, 4, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {4, 20, 20, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {20, 20, 20, 15, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 16, 12, 4, 0, 0, 0, 0}},
    {IconShapeKind::Line, {7, 9, 12, 4, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 4, 17, 9, 0, 0, 0, 0}},
    // 30
    {IconShapeKind::Line, {5, 12, 19, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {13, 6, 19, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {19, 12, 13, 18, 0, 0, 0, 0}},
    // 31
    {IconShapeKind::Line, {5, 12, 10, 17, 0, 0, 0, 0}},
    {IconShapeKind::Line, {10, 17, 19, 7, 0, 0, 0, 0}},
    // 32
    {IconShapeKind::Arc, {4, 4, 20, 20, 4, 12, 6, 6}},
    {IconShapeKind::Line, {4, 4, 4, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {4, 8, 8, 8, 0, 0, 0, 0}},
    // 33
    {IconShapeKind::Circle, {12, 12, 8, 0, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 12, 17, 9, 0, 0, 0, 0}},
    // 34
    {IconShapeKind::Line, {12, 3, 12, 21, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 7, 4, 17, 0, 0, 0, 0}},
    {IconShapeKind::Line, {4, 17, 9, 17, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 17, 9, 7, 0, 0, 0, 0}},
    {IconShapeKind::Line, {15, 7, 20, 17, 0, 0, 0, 0}},
    {IconShapeKind::Line, {20, 17, 15, 17, 0, 0, 0, 0}},
    {IconShapeKind::Line, {15, 17, 15, 7, 0, 0, 0, 0}},
    // 35
    {IconShapeKind::Line, {3, 12, 21, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {7, 9, 17, 4, 0, 0, 0, 0}},
    {IconShapeKind::Line, {17, 4, 17, 9, 0, 0, 0, 0}},
    {IconShapeKind::Line, {17, 9, 7, 9, 0, 0, 0, 0}},
    {IconShapeKind::Line, {7, 15, 17, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {17, 20, 17, 15, 0, 0, 0, 0}},
    {IconShapeKind::Line, {17, 15, 7, 15, 0, 0, 0, 0}},
    // 36
    {IconShapeKind::Rect, {4, 4, 20, 20, 0, 0, 0, 0}},
    {IconShapeKind::Rect, {8, 8, 16, 16, 0, 0, 0, 0}},
    // 37
    {IconShapeKind::Line, {4, 20, 8, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {8, 20, 18, 10, 0, 0, 0, 0}},
    {IconShapeKind::Line, {18, 10, 14, 6, 0, 0, 0, 0}},
    {IconShapeKind::Line, {14, 6, 4, 16, 0, 0, 0, 0}},
    {IconShapeKind::Line, {4, 16, 4, 20, 0, 0, 0, 0}},
    {IconShapeKind::Line, {12, 8, 16, 12, 0, 0, 0, 0}},
    // 38
    {IconShapeKind::Rect, {5, 3, 19, 21, 0, 0, 0, 0}},
    {IconShapeKind::Line, {14, 3, 19, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {14, 3, 14, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {14, 8, 19, 8, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 12, 15, 12, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 17, 15, 17, 0, 0, 0, 0}},
    // 39
    {IconShapeKind::Circle, {12, 12, 9, 0, 0, 0, 0, 0}},
    {IconShapeKind::Line, {9, 9, 15, 15, 0, 0, 0, 0}},
    {IconShapeKind::Line, {15, 9, 9, 15, 0, 0, 0, 0}},
};

// Icon n uses the shapes from kIconStarts[n - 1] up to kIconStarts[n].
constexpr int kIconStarts[kIconCount + 1] = {0,   6,   12,  19,  22,  25,  27,  29,  38,  43,
                                             49,  57,  64,  67,  71,  74,  83,  86,  94,  97,
                                             100, 106, 110, 114, 120, 123, 125, 130, 132, 138,
                                             141, 143, 146, 148, 155, 162, 164, 170, 176, 179};

// Stops the build when the last start and the table length disagree, as after adding a shape
// without updating the starts. It compares the total alone, so a wrong start in the middle still
// compiles and gives a shape to the neighbouring icon.
static_assert(kIconStarts[kIconCount] == std::size(kShapes));

// The angle of p as seen from the box centre, in degrees from 0 up to 360, counter-clockwise from
// the right as Qt counts. The y difference is negated because screen y grows downwards: in a box
// from (0, 0) to (16, 16) the point (8, 0) gives atan2(1, 0), which is 90.
double AngleOf(const QRectF& box, const QPointF& p) {
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // A box without width or height would lead to a division by zero below.
    if (rx <= 0 || ry <= 0) return 0;
    // Qt measures ellipse angles before the circle is stretched to the box.
    const double degrees =
        std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / std::numbers::pi;
    // atan2 gives negative angles for the lower half; straight down comes out as -90 and becomes
    // 270.
    return degrees < 0 ? degrees + 360 : degrees;
}

// Passes each traced shape to a QPainter with whatever pen and brush the painter has. It keeps a
// reference, so the painter must outlive it.
class PainterSink final : public IconSink {
public:
    explicit PainterSink(QPainter& painter) : painter_(painter) {}
    void Line(QPoint from, QPoint to) override { painter_.drawLine(from, to); }
    void Rect(QPoint topLeft, QPoint bottomRight) override {
        // QRectF takes the corners as exact coordinates, so the sides run through the same points
        // as lines that end there. A QRect made from two corners counts both corner pixels and
        // would be one larger.
        painter_.drawRect(QRectF(topLeft, bottomRight));
    }
    void Circle(QPoint topLeft, QPoint bottomRight) override {
        painter_.drawEllipse(QRectF(topLeft, bottomRight));
    }
    void Arc(QPoint topLeft, QPoint bottomRight, ArcAngles angles) override {
        // drawArc expects sixteenths of a degree: a quarter turn of 90 becomes 1440.
        painter_.drawArc(QRectF(topLeft, bottomRight), qRound(angles.start * 16),
                         qRound(angles.span * 16));
    }
    void Pill(QPoint topLeft, QPoint bottomRight) override {
        const QRectF box(topLeft, bottomRight);
        // A radius of half the height makes the ends half circles.
        const qreal r = box.height() / 2;
        painter_.drawRoundedRect(box, r, r);
    }

private:
    QPainter& painter_;
};

}  // namespace

// Icon numbers start at 1, and a number out of range gives an empty span. Icon 31 runs from
// kIconStarts[30] = 141 up to kIconStarts[31] = 143, so it has two shapes. The span points into
// the constant table and stays valid.
std::span<const IconShape> IconShapes(int icon) {
    if (icon < 1 || icon > kIconCount) return {};
    const int first = kIconStarts[icon - 1];
    return std::span<const IconShape>(kShapes + first, kIconStarts[icon] - first);
}

// Each coordinate is rounded on its own straight from the grid, so equal grid values land on the
// same pixel and touching shapes still touch at any size. A v of kIconGrid gives exactly size.
int IconGridToDevice(int v, int size) { return MulDiv(v, size, kIconGrid); }

// The stroke is 11 % of the icon size, rounded: 16 gives 2, 24 gives 3 and 32 gives 4. The minimum
// matters for tiny icons, where 4 would round to 0.
int IconPenWidth(int size) { return std::max(1, MulDiv(size, 11, 100)); }

// The arc runs counter-clockwise from start to end, so the order of the points decides which side
// is drawn. In icon 27 the first arc goes from the left point to the right one, 180 to 0, and is
// the lower half; the second goes from right to left, 0 to 180, and is the upper half.
ArcAngles ArcAnglesFromPoints(const QRectF& box, const QPointF& start, const QPointF& end) {
    ArcAngles angles;
    angles.start = AngleOf(box, start);
    // fmod keeps the sign of its first argument, so 360 is added first: 0 - 180 + 360 gives 180
    // rather than -180.
    double span = std::fmod(AngleOf(box, end) - angles.start + 360.0, 360.0);
    // Start and end in the same direction mean a full ellipse, not an empty arc. The small
    // tolerance absorbs floating-point noise.
    if (span < 1e-9) span = 360;
    angles.span = span;
    return angles;
}

// Sends the shapes in table order. An unknown icon sends nothing. The size is not checked here,
// and a size of 0 puts all points on the origin.
void TraceUiIcon(IconSink& sink, int icon, QPoint origin, int size) {
    auto at = [&](int x, int y) {
        // Scaling comes before the origin is added, so rounding does not depend on the position
        // and an icon has the same shape wherever it is drawn.
        return QPoint(origin.x() + IconGridToDevice(x, size),
                      origin.y() + IconGridToDevice(y, size));
    };
    for (const IconShape& s : IconShapes(icon)) {
        const auto& v = s.v;
        switch (s.kind) {
            case IconShapeKind::Line:
                sink.Line(at(v[0], v[1]), at(v[2], v[3]));
                break;
            case IconShapeKind::Rect:
                sink.Rect(at(v[0], v[1]), at(v[2], v[3]));
                break;
            case IconShapeKind::Circle:
                // The box is worked out on the grid and then scaled: centre (12, 12) with radius 9
                // gives the corners (3, 3) and (21, 21).
                sink.Circle(at(v[0] - v[2], v[1] - v[2]), at(v[0] + v[2], v[1] + v[2]));
                break;
            case IconShapeKind::Arc: {
                const QPoint a = at(v[0], v[1]), b = at(v[2], v[3]);
                // Angles are taken from the scaled and rounded points, so they fit the box that is
                // really drawn. The start and end points need not lie on the ellipse, as their
                // direction from the centre is what counts; in icon 17 the point (18, 6) lies
                // slightly outside it.
                sink.Arc(a, b, ArcAnglesFromPoints(QRectF(a, b), at(v[4], v[5]), at(v[6], v[7])));
                break;
            }
            case IconShapeKind::Pill:
                sink.Pill(at(v[0], v[1]), at(v[2], v[3]));
                break;
        }
    }
}

void DrawUiIcon(QPainter& painter, int icon, QPoint origin, int size, const QColor& colour) {
    // Returns before the painter is touched, so an unknown icon or an empty size leaves no trace.
    if (IconShapes(icon).empty() || size <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Most corners are made of separate lines that share an end point. Round caps close the notch
    // that flat caps would leave there; the join style acts within a single shape such as a Rect.
    painter.setPen(QPen(colour, IconPenWidth(size), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this, rectangles, circles and pills would be filled with the painter's current brush
    // and could cover shapes drawn before them.
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    PainterSink sink(painter);
    TraceUiIcon(sink, icon, origin, size);
    painter.restore();
}

}  // namespace ui
