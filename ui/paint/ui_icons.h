#pragma once

// The line icons of the own controls, drawn on a 24-unit grid so that they scale to any size.

#include <QColor>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <span>

class QPainter;

namespace ui {

inline constexpr int kIconGrid = 24;
inline constexpr int kIconCount = 39;  // icons 1..39

// Frequently named icons.
inline constexpr int kIconArrowRight = 30;
inline constexpr int kIconCheck = 31;

enum class IconShapeKind : std::uint8_t { Line, Rect, Circle, Arc, Pill };

// Grid values of one shape:
//   Line  x1 y1 x2 y2          Rect  x1 y1 x2 y2 (outline)      Circle  cx cy r
//   Arc   x1 y1 x2 y2 xs ys xe ye: counter-clockwise on the ellipse of the box, from the radial
//         through (xs, ys) to the radial through (xe, ye)
//   Pill  x1 y1 x2 y2: rounded rectangle whose corner diameter is the box height
struct IconShape {
    IconShapeKind kind;
    std::array<std::int8_t, 8> v;
};

// The shapes of an icon; empty for 0 and unknown numbers.
std::span<const IconShape> IconShapes(int icon);

// A grid value at the given icon size, before the origin is added.
int IconGridToDevice(int v, int size);

// Solid pen width: 11 % of the size, at least 1.
int IconPenWidth(int size);

// Start angle and counter-clockwise span in degrees (0 = 3 o'clock, as QPainter::drawArc counts)
// of an arc of the ellipse in `box` from the radial through `start` to the radial through `end`.
// Equal radials give a full turn.
struct ArcAngles {
    double start = 0;
    double span = 0;
};
ArcAngles ArcAnglesFromPoints(const QRectF& box, const QPointF& start, const QPointF& end);

// Receives the shapes of an icon in device coordinates. Boxes run from their first to their
// second corner point.
class IconSink {
public:
    virtual ~IconSink() = default;
    virtual void Line(QPoint from, QPoint to) = 0;
    virtual void Rect(QPoint topLeft, QPoint bottomRight) = 0;
    virtual void Circle(QPoint topLeft, QPoint bottomRight) = 0;
    virtual void Arc(QPoint topLeft, QPoint bottomRight, ArcAngles angles) = 0;
    virtual void Pill(QPoint topLeft, QPoint bottomRight) = 0;
};

// Feeds the shapes of an icon at `size` with its grid origin at `origin` to the sink.
void TraceUiIcon(IconSink& sink, int icon, QPoint origin, int size);

// Draws an icon in `colour`; the painter's state is left as it was.
void DrawUiIcon(QPainter& painter, int icon, QPoint origin, int size, const QColor& colour);

}  // namespace ui
