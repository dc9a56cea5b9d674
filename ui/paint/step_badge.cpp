/*
 * Draws the circle of one step in a step list. ResolveStepBadgeColours turns state and palette
 * into colours and the choice between check mark and number; DrawStepBadge paints the disc first
 * and the mark on top.
 */
#include "ui/paint/step_badge.h"

#include <QPainter>

#include "ui/paint/palette.h"
#include "ui/paint/primitives.h"
#include "ui/paint/ui_icons.h"

namespace ui {

StepBadgeColours ResolveStepBadgeColours(StepState state, const UiPalette& palette) {
    switch (state) {
        case StepState::Current:
            return {palette.Accent, palette.Accent, palette.AccentText, false};
        case StepState::Done:
            return {palette.Accent, palette.Accent, palette.AccentText, true};
        case StepState::ToDo:
        default:
            // The neutral grey is a fixed colour outside the system palette, so high contrast uses
            // the palette's border instead. Values outside the enum also end up here.
            return {palette.Window, palette.HighContrast ? palette.Border : kNeutralBorder,
                    palette.SubText, false};
    }
}

void DrawStepBadge(QPainter& painter, const QRect& rect, int number, StepState state,
                   const QFont* font) {
    if (rect.isEmpty()) return;
    const StepBadgeColours colours = ResolveStepBadgeColours(state, CurrentUiPalette());
    FillCircle(painter, rect, colours.fill, colours.outline);
    if (colours.showsCheck) {
        // A circle 30 wide gets a check mark of 20, offset by (30 - 20) / 2 = 5.
        const int size = rect.width() * 2 / 3;
        const QPoint origin(rect.left() + (rect.width() - size) / 2,
                            rect.top() + (rect.height() - size) / 2);
        DrawUiIcon(painter, kIconCheck, origin, size, colours.mark);
        // No restore is due here, since DrawUiIcon restores the painter itself and the save below
        // has not run.
        return;
    }
    painter.save();
    if (font) painter.setFont(*font);
    painter.setPen(colours.mark);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, QString::number(number));
    painter.restore();
}

}  // namespace ui
