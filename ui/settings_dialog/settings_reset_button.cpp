#include "ui/settings_dialog/settings_reset_button.h"

#include <QEvent>
#include <QPainter>

#include "ui/controls/control_id.h"
#include "ui/controls/keyboard_cues.h"
#include "ui/dpi/control_measures.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/primitives.h"

namespace ui {

SettingsResetButton::SettingsResetButton(QWidget* parent, int id) : QPushButton(parent) {
    SetControlId(this, id);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setFont(UiFontForDpi(0, WindowDpi(this)));
    setCursor(Qt::PointingHandCursor);
}

int SettingsResetButton::TextWidth() const { return MeasureTextWidth(text(), font()); }

void SettingsResetButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
    QPushButton::changeEvent(event);
}

void SettingsResetButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255));
    QColor colour(44, 107, 171);
    if (!isEnabled())
        colour = QColor(138, 138, 138);
    else if (isDown())
        colour = QColor(31, 79, 128);
    painter.setFont(font());
    painter.setPen(colour);
    const QString shown = painter.fontMetrics().elidedText(text(), Qt::ElideRight, width());
    painter.drawText(rect(), Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (ShowsFocusCue(*this)) DrawPlainFocusRect(painter, rect().adjusted(1, 1, -1, -1));
}

}  // namespace ui
