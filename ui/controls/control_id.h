#pragma once

// The number a dialog knows a control by, kept as the widget's "ctrlId" property.

class QWidget;

namespace ui {

// Nothing for a null widget or the id 0.
void SetControlId(QWidget* widget, int id);

}  // namespace ui
