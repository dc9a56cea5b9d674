#include "ui/texts/widget_text.h"

#include <QMetaProperty>
#include <QWidget>

namespace ui {

namespace {

const char* TextPropertyOf(const QWidget* widget) {
    const QMetaObject* meta = widget->metaObject();
    for (const char* name : {"text", "title"}) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0 && meta->property(index).isWritable() &&
            meta->property(index).metaType().id() == QMetaType::QString)
            return name;
    }
    return nullptr;
}

}  // namespace

QString WidgetText(const QWidget* widget) {
    if (!widget) return {};
    if (const char* name = TextPropertyOf(widget)) return widget->property(name).toString();
    return widget->windowTitle();
}

void SetWidgetText(QWidget* widget, const QString& text) {
    if (!widget) return;
    if (const char* name = TextPropertyOf(widget)) {
        widget->setProperty(name, text);
        return;
    }
    widget->setWindowTitle(text);
}

}  // namespace ui
