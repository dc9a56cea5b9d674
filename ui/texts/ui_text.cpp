#include "ui/texts/ui_text.h"

#include "app/texts/locale_manager.h"

namespace ui {

namespace {

UiTextLookup& Lookup() {
    static UiTextLookup lookup;
    return lookup;
}

}  // namespace

void SetUiTextLookup(UiTextLookup lookup) { Lookup() = std::move(lookup); }

QString UiText(std::string_view key) {
    const std::u16string text = Lookup() ? Lookup()(key) : app::GetText(key);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString WithoutAmpersands(const QString& text) {
    QString result = text;
    result.remove(QLatin1Char('&'));
    return result;
}

}  // namespace ui
