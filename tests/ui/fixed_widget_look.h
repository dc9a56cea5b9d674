#pragma once

// The look every widget test program runs with, so that text measures and pictures do not depend
// on the machine's fonts or style.

#include <QApplication>
#include <QFont>

#include "ui/dpi/ui_fonts.h"

inline void UseFixedWidgetLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    ui::SetUiFontFamilies({QStringLiteral("DejaVu Sans")});
}
