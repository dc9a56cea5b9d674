#pragma once

// The number a dialog knows a control by, kept as the widget's "ctrlId" property.

class QWidget;

namespace ui {

void SetControlId(QWidget* widget, int id);
int ControlId(const QWidget* widget);  // 0 when none was set

}  // namespace ui
