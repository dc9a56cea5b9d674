#pragma once

// The text a widget shows: its "text" property where it has one (buttons, labels, edits), its
// "title" property (group boxes), else its window title.

#include <QString>

class QWidget;

namespace ui {

QString WidgetText(const QWidget* widget);
void SetWidgetText(QWidget* widget, const QString& text);

}  // namespace ui
