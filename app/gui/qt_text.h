#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace app {

// Conversions at the widget edge: the program's texts are UTF-16 (looked-up texts) or UTF-8.
QString ToQString(const std::u16string& text);
QString Utf8ToQString(std::string_view text);
std::u16string ToU16String(const QString& text);

}  // namespace app
