/*
 * Paints the shell from a geometry object it only reads, and turns mouse events into splitter
 * signals. A paint runs the steps PlanShellPaint derives from that geometry. A left press on the
 * splitter bar starts a drag, moves during it emit splitterDragged, and the left release ends it
 * in EndDrag. The widget doesn't move the bar itself: hover test, hit test and paint follow
 * whatever the geometry holds at that moment.
 */
#include "shell/gui/main_window_surface.h"

#include <QMouseEvent>
#include <QPainter>

#include "shell/layout/shell_paint_plan.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/smooth_round_rect.h"
#include "ui/paint/step_badge.h"

namespace shell {
namespace {

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

QColor RgbColour(uint32_t rgb) { return QColor::fromRgb(rgb); }

// In high contrast the fixed shell colours give way to system or palette ones, so the user's
// scheme wins. Card fill and border come from the palette in both cases.
QColor ColourOf(ShellColour colour, const ui::UiPalette& palette, const QPalette& system) {
    switch (colour) {
        case ShellColour::Surface:
            return palette.HighContrast ? system.color(QPalette::Button)
                                        : RgbColour(kShellSurfaceRgb);
        case ShellColour::CardFill:
            return palette.Window;
        case ShellColour::CardBorder:
            return palette.Border;
        case ShellColour::Divider:
            return palette.HighContrast ? palette.Border : RgbColour(kShellDividerRgb);
        case ShellColour::Grip:
            return palette.HighContrast ? palette.Border : RgbColour(kShellGripRgb);
    }
    return palette.Window;
}

}  // namespace

ShellSurface::ShellSurface(const ShellGeometry& geometry, QWidget* parent)
    : QWidget(parent), geometry_(geometry) {
    // Without tracking, Qt sends moves only while a button is down, and the splitter's hover
    // cursor would not appear.
    setMouseTracking(true);
}

QColor ShellSurface::BackgroundAt(const QPoint& point) const {
    const ui::UiPalette palette = ui::CurrentUiPalette();
    return geometry_.BackgroundAt(point.x(), point.y(), palette.HighContrast) ==
                   ShellBackground::Card
               ? palette.Window
               : ColourOf(ShellColour::Surface, palette, QWidget::palette());
}

void ShellSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ui::UiPalette palette = ui::CurrentUiPalette();
    const Rect client{0, 0, width(), height()};
    // The steps are painted in the plan's order, so a later step covers an earlier one where they
    // overlap.
    for (const ShellPaintStep& step : PlanShellPaint(geometry_, client)) {
        const QRect rect = ToQRect(step.rect);
        switch (step.kind) {
            case ShellPaintStep::Kind::Fill:
                painter.fillRect(rect, ColourOf(step.colour, palette, QWidget::palette()));
                break;
            case ShellPaintStep::Kind::Card:
                ui::FillSmoothRoundRect(painter, rect, palette.Window, palette.Border, step.radius,
                                        1);
                break;
            case ShellPaintStep::Kind::StepBadge: {
                const QFont font = ui::UiFontForDpi(3, geometry_.LayoutDpi());
                ui::DrawStepBadge(painter, rect, step.number, ui::StepState::Current, &font);
                break;
            }
        }
    }
}

void ShellSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

void ShellSurface::mousePressEvent(QMouseEvent* event) {
    const Rect& splitter = geometry_.Layout().splitterBar;
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !splitter.IsEmpty() &&
        splitter.Contains(at.x(), at.y())) {
        dragging_ = true;
        // Where inside the bar it was gripped: with its top at 300, a press at 304 stores 4. Sent
        // with each move, it lets the receiver keep the bar from jumping to the mouse.
        pressOffset_ = at.y() - splitter.top;
        grabMouse(Qt::SizeVerCursor);
        return;
    }
    QWidget::mousePressEvent(event);
}

void ShellSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A running drag comes first, since the mouse may have left the bar; the hover test below
    // would then drop the cursor.
    if (dragging_) {
        emit splitterDragged(at.y(), pressOffset_);
        return;
    }
    const Rect& splitter = geometry_.Layout().splitterBar;
    if (!splitter.IsEmpty() && splitter.Contains(at.x(), at.y())) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void ShellSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ && event->button() == Qt::LeftButton) {
        EndDrag();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ShellSurface::EndDrag() {
    // Cleared before the signal, so that whatever handles splitterReleased finds the drag over.
    dragging_ = false;
    releaseMouse();
    emit splitterReleased();
}

}  // namespace shell
