/*
 * Checks the icon table through a sink that records shapes instead of painting them, and then the
 * painted result on small images. TraceUiIcon scales an icon's 24-unit grid to the size asked for,
 * moves it to the given origin and hands the shapes to the sink, so a test can compare plain
 * coordinates. DrawUiIcon is judged by a few pixels and by the state it leaves in the painter.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "ui/paint/ui_icons.h"

namespace {

using namespace ui;

// One call to the sink, kept in drawing order. The angles carry meaning for arcs only.
struct Recorded {
    IconShapeKind kind;
    QPoint a, b;
    ArcAngles angles;
};

class RecordingSink final : public IconSink {
public:
    std::vector<Recorded> shapes;
    void Line(QPoint from, QPoint to) override {
        shapes.push_back({IconShapeKind::Line, from, to, {}});
    }
    void Rect(QPoint a, QPoint b) override { shapes.push_back({IconShapeKind::Rect, a, b, {}}); }
    void Circle(QPoint a, QPoint b) override {
        shapes.push_back({IconShapeKind::Circle, a, b, {}});
    }
    void Arc(QPoint a, QPoint b, ArcAngles angles) override {
        shapes.push_back({IconShapeKind::Arc, a, b, angles});
    }
    void Pill(QPoint a, QPoint b) override { shapes.push_back({IconShapeKind::Pill, a, b, {}}); }
};

TEST(Icons, PenWidthAndGridRounding) {
    EXPECT_EQ(IconPenWidth(16), 2);
    EXPECT_EQ(IconPenWidth(8), 1);
    EXPECT_EQ(IconPenWidth(48), 5);
    // Even a one-pixel icon gets a pen of 1, not 0.
    EXPECT_EQ(IconPenWidth(1), 1);
    EXPECT_EQ(IconGridToDevice(3, 20), 3);  // 2.5 rounds up
    EXPECT_EQ(IconGridToDevice(12, 20), 10);
    EXPECT_EQ(IconGridToDevice(24, 16), 16);
}

TEST(Icons, CheckMarkRunsThroughItsThreePoints) {
    RecordingSink sink;
    TraceUiIcon(sink, kIconCheck, QPoint(0, 0), 24);
    // Stops the test on a wrong count, since the lines below index the vector.
    ASSERT_EQ(sink.shapes.size(), 2u);
    EXPECT_EQ(sink.shapes[0].a, QPoint(5, 12));
    EXPECT_EQ(sink.shapes[0].b, QPoint(10, 17));
    EXPECT_EQ(sink.shapes[1].a, QPoint(10, 17));
    EXPECT_EQ(sink.shapes[1].b, QPoint(19, 7));

    RecordingSink moved;
    TraceUiIcon(moved, kIconCheck, QPoint(100, 50), 48);
    // Size 48 doubles the grid: 5,12 becomes 10,24, plus the origin 100,50.
    EXPECT_EQ(moved.shapes[0].a, QPoint(110, 74));
}

TEST(Icons, UnknownNumbersDrawNothing) {
    // Valid numbers run from 1 to 39, so 0 and 40 are the nearest misses on either side.
    for (int icon : {0, -1, 40, 1000}) {
        EXPECT_TRUE(IconShapes(icon).empty()) << icon;
        RecordingSink sink;
        TraceUiIcon(sink, icon, QPoint(0, 0), 24);
        EXPECT_TRUE(sink.shapes.empty());
    }
}

TEST(Icons, EveryIconStaysOnTheGrid) {
    // Shape counts of a few icons, straight from the table.
    EXPECT_EQ(IconShapes(1).size(), 6u);
    EXPECT_EQ(IconShapes(8).size(), 9u);
    EXPECT_EQ(IconShapes(16).size(), 9u);
    EXPECT_EQ(IconShapes(28).size(), 2u);
    EXPECT_EQ(IconShapes(39).size(), 3u);
    for (int icon = 1; icon <= kIconCount; ++icon) {
        RecordingSink sink;
        TraceUiIcon(sink, icon, QPoint(0, 0), 24);
        ASSERT_FALSE(sink.shapes.empty()) << icon;
        for (const Recorded& s : sink.shapes) {
            for (QPoint p : {s.a, s.b}) {
                EXPECT_GE(p.x(), 0) << icon;
                // 24 is allowed: the grid's far edge maps to the full icon size.
                EXPECT_LE(p.x(), 24) << icon;
                EXPECT_GE(p.y(), 0) << icon;
                EXPECT_LE(p.y(), 24) << icon;
            }
        }
    }
}

TEST(Icons, ArcsRunCounterClockwiseBetweenTheirRadials) {
    RecordingSink sink;
    TraceUiIcon(sink, 17, QPoint(0, 0), 24);
    ASSERT_EQ(sink.shapes.size(), 3u);
    const Recorded& arc = sink.shapes[0];
    EXPECT_EQ(arc.kind, IconShapeKind::Arc);
    EXPECT_EQ(arc.a, QPoint(4, 4));
    EXPECT_EQ(arc.b, QPoint(20, 20));
    EXPECT_NEAR(arc.angles.start, 45, 1e-9);
    EXPECT_NEAR(arc.angles.span, 315, 1e-9);

    const QRectF box(0, 0, 10, 10);
    // In this box 10,5 lies at 0 degrees and 5,0 at 90. Swapping the two gives the rest of the
    // circle, 270.
    EXPECT_NEAR(ArcAnglesFromPoints(box, {10, 5}, {5, 0}).span, 90, 1e-9);
    EXPECT_NEAR(ArcAnglesFromPoints(box, {5, 0}, {10, 5}).span, 270, 1e-9);
    // Equal points mean a full circle, not an empty arc.
    EXPECT_NEAR(ArcAnglesFromPoints(box, {10, 5}, {10, 5}).span, 360, 1e-9);
    // Icon 19's drop: from the left shoulder at 7,11 round the bottom to 17,11.
    RecordingSink drop;
    TraceUiIcon(drop, 19, QPoint(0, 0), 24);
    // The left shoulder lies above the centre, so the start falls between 90 and 180. Passing the
    // bottom to reach the other shoulder takes more than half a circle.
    EXPECT_GT(drop.shapes[2].angles.start, 90);
    EXPECT_LT(drop.shapes[2].angles.start, 180);
    EXPECT_GT(drop.shapes[2].angles.span, 180);
}

TEST(Icons, DrawingLeavesThePainterAsItWas) {
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A pen and brush unlike those the icon is drawn with, so a change left behind shows.
    painter.setPen(QPen(Qt::green, 7));
    painter.setBrush(Qt::red);
    DrawUiIcon(painter, kIconCheck, QPoint(0, 0), 24, Qt::black);
    EXPECT_EQ(painter.pen().width(), 7);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::red));
    painter.end();
    // 10,17 is the check mark's corner at size 24, while 20,20 lies off the mark.
    EXPECT_LT(qGray(image.pixel(10, 17)), 100);
    EXPECT_EQ(QColor(image.pixel(20, 20)), QColor(Qt::white));
}

TEST(Icons, OutlinesAreNotFilled) {
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawUiIcon(painter, 23, QPoint(0, 0), 48, Qt::black);  // four squares
    painter.end();
    EXPECT_LT(qGray(image.pixel(8, 15)), 100);                  // a square's left edge
    EXPECT_EQ(QColor(image.pixel(15, 15)), QColor(Qt::white));  // its inside
}

}  // namespace
