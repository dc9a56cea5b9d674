#pragma once

// Painting of the themed push button from plain values, so that every style and state can be
// drawn the same way on the screen and in pictures.

#include <QColor>
#include <QRect>
#include <QString>

#include "ui/controls/push_button_look.h"

class QPainter;

namespace ui {

struct UiPalette;

struct PushButtonPaintInput {
    int style = 0;
    int icon = 0;
    int segmentPosition = 0;
    QColor background{255, 255, 255};
    bool iconOnly = false;
    PushButtonState state;
    bool focused = false;  // focused and showing focus cues
    bool showMnemonics = true;
    QString caption;
    QString description;
    int dpi = 96;
};

void PaintPushButton(QPainter& painter, const QRect& rect, const PushButtonPaintInput& input,
                     const UiPalette& palette);

}  // namespace ui
