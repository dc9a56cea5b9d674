/*
 * Stores a nonzero id as a dynamic property on the widget.
 */
#include "ui/controls/control_id.h"

#include <QVariant>
#include <QWidget>

namespace ui {

void SetControlId(QWidget* widget, int id) {
    if (widget && id != 0) widget->setProperty("ctrlId", id);
}

}  // namespace ui
