#pragma once

// The numbered circle of step lists.

#include <QColor>
#include <QRect>

class QFont;
class QPainter;

namespace ui {

struct UiPalette;

enum class StepState { ToDo = 0, Current = 1, Done = 2 };

struct StepBadgeColours {
    QColor fill;
    QColor outline;
    QColor mark;  // the number, or the check mark when done
    bool showsCheck = false;
};
StepBadgeColours ResolveStepBadgeColours(StepState state, const UiPalette& palette);

// A done step shows the check mark, two thirds of the circle wide and centred; the others show
// their number. `font` may be null for the painter's font.
void DrawStepBadge(QPainter& painter, const QRect& rect, int number, StepState state,
                   const QFont* font);

}  // namespace ui
