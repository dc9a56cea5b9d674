#include "app/gui/ui_text_or.h"

#include "app/gui/qt_text.h"

QString UiTextOr(std::string_view key, const QString& fallback) {
    const QString text = UiText(key);
    if (text.isEmpty() || text == Utf8ToQString(key)) return fallback;
    return text;
}
