#pragma once

#include <QString>

#include <string_view>

namespace app {

class LocaleManagerBase;

// The looked-up text of a key, or the fallback when the lookup is empty or gives the key back
// (no language file and no built-in text knows it): from the given texts, or the program's.
QString UiTextOr(const LocaleManagerBase& texts, std::string_view key, const QString& fallback);
QString UiTextOr(std::string_view key, const QString& fallback);

}  // namespace app
