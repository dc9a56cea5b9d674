#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app::texts {

// Texts by key, in key order.
using TextsByKey = std::map<std::string, std::u16string>;

// The built-in English texts: every key of the product and shared tables, with the product's
// text where both hold a key, as the locale manager's default lookup answers.
TextsByKey BuiltInEnglishTexts();

// The texts as a language file: UTF-8 after its byte-order mark, one "KEY=text" line per key, the
// line breaks of a text written as the escapes "\r" and "\n". The file must read back to the
// same texts; nullopt, with the keys that do not in `unwritable`, when some cannot (a text with a
// backslash before r or n, a key with an equals sign, a line break or blanks at its ends).
std::optional<std::string> LanguageFileText(const TextsByKey& texts,
                                            std::vector<std::string>& unwritable);

}  // namespace app::texts
