/*
 * Checks how colours are chosen and how the basic shapes are laid out and painted. A palette is
 * built for normal or high contrast and the badge colours are derived from it, while the accent
 * button's colours come from its state flags. The shape tests check the numbers and also paint
 * into small images and read single pixels back. High contrast can be forced by an override that
 * outlives the call, so a test that sets it must clear it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include "ui/controls/accent_button.h"
#include "ui/paint/palette.h"
#include "ui/paint/primitives.h"
#include "ui/paint/smooth_round_rect.h"
#include "ui/paint/step_badge.h"

namespace {

using namespace ui;

TEST(Palette, BlendColourMixesPerChannel) {
    const QColor a(230, 238, 247), b(179, 203, 227);
    // The percentage is the share of the second colour, and fractions are dropped: red is 230 *
    // 0.6 + 179 * 0.4 = 209.6, giving 209.
    EXPECT_EQ(BlendColour(a, b, 40), QColor(209, 224, 239));
    EXPECT_EQ(BlendColour(a, b, 20), QColor(219, 231, 243));
    EXPECT_EQ(BlendColour(a, b, 0), a);
    // Percentages outside 0 to 100 are clamped to the nearer end.
    EXPECT_EQ(BlendColour(a, b, -7), a);
    EXPECT_EQ(BlendColour(a, b, 100), b);
    EXPECT_EQ(BlendColour(a, b, 250), b);
    EXPECT_EQ(ToArgb(QColor(1, 2, 3)), 0xFF010203u);
}

TEST(Palette, NormalAndHighContrastColours) {
    // The roles get different colours, so a field filled from the wrong role shows up. The
    // disabled text comes from its own colour group, the others from the active one.
    QPalette system;
    system.setColor(QPalette::Active, QPalette::Base, QColor(0, 0, 0));
    system.setColor(QPalette::Active, QPalette::Text, QColor(255, 255, 0));
    system.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 128, 255));
    system.setColor(QPalette::Active, QPalette::HighlightedText, QColor(1, 1, 1));
    system.setColor(QPalette::Active, QPalette::Link, QColor(0, 255, 255));
    system.setColor(QPalette::Disabled, QPalette::Text, QColor(60, 255, 60));

    // The normal palette is fixed: none of the system colours set above may show in it.
    const UiPalette normal = MakeUiPalette(false, system);
    EXPECT_FALSE(normal.HighContrast);
    EXPECT_EQ(normal.Window, QColor(255, 255, 255));
    EXPECT_EQ(normal.Text, QColor(26, 26, 26));
    EXPECT_EQ(normal.SubText, QColor(90, 90, 90));
    EXPECT_EQ(normal.Border, QColor(214, 214, 214));
    EXPECT_EQ(normal.Accent, QColor(44, 107, 171));
    EXPECT_EQ(normal.AccentText, QColor(255, 255, 255));
    EXPECT_EQ(normal.SelectedFill, QColor(230, 238, 247));
    EXPECT_EQ(normal.SelectedText, QColor(31, 79, 128));
    EXPECT_EQ(normal.Link, QColor(31, 79, 128));
    EXPECT_EQ(normal.DisabledText, QColor(138, 138, 138));
    EXPECT_EQ(normal.Panel, QColor(245, 245, 245));

    // In high contrast several fields share a role: Window and Panel take Base, Text, SubText and
    // Border take Text, and Accent and SelectedFill take Highlight.
    const UiPalette hc = MakeUiPalette(true, system);
    EXPECT_TRUE(hc.HighContrast);
    EXPECT_EQ(hc.Window, QColor(0, 0, 0));
    EXPECT_EQ(hc.Panel, QColor(0, 0, 0));
    EXPECT_EQ(hc.Text, QColor(255, 255, 0));
    EXPECT_EQ(hc.SubText, QColor(255, 255, 0));
    EXPECT_EQ(hc.Border, QColor(255, 255, 0));
    EXPECT_EQ(hc.Accent, QColor(0, 128, 255));
    EXPECT_EQ(hc.SelectedFill, QColor(0, 128, 255));
    EXPECT_EQ(hc.AccentText, QColor(1, 1, 1));
    EXPECT_EQ(hc.SelectedText, QColor(1, 1, 1));
    EXPECT_EQ(hc.Link, QColor(0, 255, 255));
    EXPECT_EQ(hc.DisabledText, QColor(60, 255, 60));

    EXPECT_FALSE(IsHighContrast());
    SetHighContrastOverride(true);
    EXPECT_TRUE(CurrentUiPalette().HighContrast);
    // Left in place, the override would carry over into later tests in the same program.
    SetHighContrastOverride(std::nullopt);
    EXPECT_FALSE(CurrentUiPalette().HighContrast);
}

TEST(StepBadge, ColoursPerState) {
    const UiPalette normal = MakeUiPalette(false, QPalette());
    const StepBadgeColours todo = ResolveStepBadgeColours(StepState::ToDo, normal);
    EXPECT_EQ(todo.fill, normal.Window);
    // This grey is a fixed colour. In high contrast the text colour takes its place, as the last
    // check shows.
    EXPECT_EQ(todo.outline, QColor(185, 185, 185));
    EXPECT_EQ(todo.mark, normal.SubText);
    const StepBadgeColours current = ResolveStepBadgeColours(StepState::Current, normal);
    EXPECT_EQ(current.fill, normal.Accent);
    EXPECT_EQ(current.mark, normal.AccentText);
    EXPECT_FALSE(current.showsCheck);
    EXPECT_TRUE(ResolveStepBadgeColours(StepState::Done, normal).showsCheck);

    QPalette system;
    system.setColor(QPalette::Active, QPalette::Text, QColor(255, 255, 0));
    const UiPalette hc = MakeUiPalette(true, system);
    EXPECT_EQ(ResolveStepBadgeColours(StepState::ToDo, hc).outline, QColor(255, 255, 0));
}

TEST(Primitives, GradientRowsNeverReachTheBottomColour) {
    const QRect box(0, 10, 50, 4);
    // The share is (y - top) * 100 / height, so with four rows the last one gets 75, not 100. Rows
    // above or below the box are held at 0 and 100, and a box without height gives -1.
    EXPECT_EQ(GradientRowPercent(10, box), 0);
    EXPECT_EQ(GradientRowPercent(11, box), 25);
    EXPECT_EQ(GradientRowPercent(13, box), 75);
    EXPECT_EQ(GradientRowPercent(2, box), 0);
    EXPECT_EQ(GradientRowPercent(40, box), 100);
    EXPECT_EQ(GradientRowPercent(10, QRect(0, 10, 50, 0)), -1);

    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    FillVerticalGradient(painter, image.rect(), Qt::black, Qt::white);
    painter.end();
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(0, 0, 0));
    // Row 3 of 4 is 75 percent white: 255 * 0.75 = 191.25, cut to 191.
    EXPECT_EQ(QColor(image.pixel(0, 3)), QColor(191, 191, 191));
}

TEST(Primitives, RoundedRectangleGeometry) {
    EXPECT_DOUBLE_EQ(RoundRectDiameter(QRectF(0, 0, 100, 40), 8), 16);
    // Twice the radius would be 60, but the shorter side limits the diameter to 40.
    EXPECT_DOUBLE_EQ(RoundRectDiameter(QRectF(0, 0, 100, 40), 30), 40);  // a pill
    EXPECT_DOUBLE_EQ(RoundRectDiameter(QRectF(0, 0, 10, 40), 30), 10);

    // A stroke is centred on its path, so the outline moves in by half its width, here 1, to stay
    // inside the rectangle. The radius shrinks by the same amount.
    const SmoothOutline outline = SmoothOutlineGeometry(QRect(0, 0, 100, 40), 8, 2);
    EXPECT_EQ(outline.rect, QRectF(1, 1, 98, 38));
    EXPECT_DOUBLE_EQ(outline.radius, 7);
    EXPECT_EQ(outline.width, 2);
    // A width of zero is raised to 1, and below, the radius stops at 0 instead of going to -2.
    EXPECT_EQ(SmoothOutlineGeometry(QRect(0, 0, 10, 10), 0, 0).width, 1);
    EXPECT_DOUBLE_EQ(SmoothOutlineGeometry(QRect(0, 0, 10, 10), 0, 4).radius, 0);

    QPainterPath plain;
    RoundRectPath(plain, QRectF(0, 0, 100, 40), 0);
    QPainterPath rect;
    rect.addRect(QRectF(0, 0, 100, 40));
    EXPECT_EQ(plain, rect);
    QPainterPath rounded;
    RoundRectPath(rounded, QRectF(0, 0, 100, 40), 8);
    EXPECT_EQ(rounded.boundingRect(), QRectF(0, 0, 100, 40));
    EXPECT_FALSE(rounded.contains(QPointF(0.5, 0.5)));
    EXPECT_TRUE(rounded.contains(QPointF(50, 20)));
}

TEST(Primitives, NoFillDrawsOnlyTheOutline) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // An invalid QColor means no fill. The empty rectangle in the next call must leave no red
    // anywhere.
    FillSmoothRoundRect(painter, image.rect(), QColor(), QColor(0, 0, 255), 4, 1);
    FillSmoothRoundRect(painter, QRect(), QColor(255, 0, 0), QColor(255, 0, 0), 4, 1);
    painter.end();
    EXPECT_EQ(QColor(image.pixel(20, 10)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(image.pixel(20, 0)), QColor(0, 0, 255));

    QImage framed(10, 10, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter framePainter(&framed);
    FillRectFramed(framePainter, framed.rect(), QColor(0, 255, 0), QColor(255, 0, 0));
    framePainter.end();
    EXPECT_EQ(QColor(framed.pixel(0, 0)), QColor(255, 0, 0));
    // Pixel 9,9 being red means that the right and bottom edges of the frame fall inside the
    // rectangle.
    EXPECT_EQ(QColor(framed.pixel(9, 9)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(framed.pixel(5, 5)), QColor(0, 255, 0));
}

TEST(AccentButton, ColoursPerState) {
    struct Case {
        bool primary, pressed, hot, disabled;
        QColor fill, frame, text;
    };
    const QColor white(255, 255, 255);
    // Pressed wins over hot in the third row. A disabled plain button changes only its text
    // colour.
    const Case cases[] = {
        {true, false, false, false, {44, 107, 171}, {31, 79, 128}, white},
        {true, false, true, false, {53, 128, 205}, {31, 79, 128}, white},
        {true, true, true, false, {31, 79, 128}, {31, 79, 128}, white},
        {true, false, false, true, {169, 196, 223}, {169, 196, 223}, white},
        {false, false, false, false, {251, 251, 251}, {185, 185, 185}, {26, 26, 26}},
        {false, true, false, false, {239, 239, 239}, {185, 185, 185}, {26, 26, 26}},
        {false, false, false, true, {251, 251, 251}, {185, 185, 185}, {138, 138, 138}},
    };
    for (const Case& c : cases) {
        const AccentButtonColours colours =
            ResolveAccentButtonColours(c.primary, c.pressed, c.hot, c.disabled);
        EXPECT_EQ(colours.fill, c.fill);
        EXPECT_EQ(colours.frame, c.frame);
        EXPECT_EQ(colours.text, c.text);
    }
}

}  // namespace
