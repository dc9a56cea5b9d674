#pragma once

// How the own controls find the text of a text key. Start-up points the lookup at the program's
// language tables; until then (and in tests) a key stands for itself.

#include <QString>

#include <functional>
#include <string>
#include <string_view>

namespace ui {

using UiTextLookup = std::function<std::u16string(std::string_view key)>;

// An empty function restores the default.
void SetUiTextLookup(UiTextLookup lookup);

QString UiText(std::string_view key);

// A caption with every "&" taken out, as tooltips show it.
QString WithoutAmpersands(const QString& text);

}  // namespace ui
