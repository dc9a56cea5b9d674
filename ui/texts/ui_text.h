#pragma once

// The one way the windows fetch the text of a text key: from the program's texts (GetText), or
// from a lookup that a test puts in their place.

#include <QString>

#include <functional>
#include <string>
#include <string_view>

namespace ui {

using UiTextLookup = std::function<std::u16string(std::string_view key)>;

// An empty function restores the program's texts.
void SetUiTextLookup(UiTextLookup lookup);

// The key's text, ready for a widget.
QString UiText(std::string_view key);

// A caption with every "&" taken out, as tooltips show it.
QString WithoutAmpersands(const QString& text);

}  // namespace ui
