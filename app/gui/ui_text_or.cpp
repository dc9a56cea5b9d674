/*
 * Substitutes a fallback for failed text lookups; the shorter overload supplies the program's
 * locale manager.
 */
#include "app/gui/ui_text_or.h"

#include "app/gui/qt_text.h"
#include "app/texts/locale_manager.h"

namespace app {

QString UiTextOr(const LocaleManagerBase& texts, std::string_view key, const QString& fallback) {
    const QString text = ToQString(texts.GetText(key));
    // A translation identical to its key also counts as missing.
    if (text.isEmpty() || text == Utf8ToQString(key)) return fallback;
    return text;
}

QString UiTextOr(std::string_view key, const QString& fallback) {
    return UiTextOr(GetLocaleManager(), key, fallback);
}

}  // namespace app
