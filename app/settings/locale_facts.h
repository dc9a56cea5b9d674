#pragma once

// What the language guess needs to know of the user's locale, and where it comes from on Linux.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct LocaleFacts {
    int systemLanguageId = 0;  // primary language ids of the system tables; 0 none
    int userLanguageId = 0;
    std::string region;  // two-letter region code in capitals; empty when unknown
};

struct LocaleName {
    std::string language;   // lower case, empty for the "C" and "POSIX" locales
    std::string territory;  // upper case, may be empty
};

// "ll[_CC][.encoding][@modifier]", for example "de_DE.UTF-8" or "pt_BR@euro".
LocaleName ParseLocaleName(std::string_view name);

// The primary language id of an ISO 639 code, for the languages the program knows; 0 otherwise.
int LanguageIdFromCode(std::string_view code);

using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

// The messages locale is the first set of LC_ALL, LC_MESSAGES and LANG; the first entry of
// LANGUAGE, when set, names the language before it. That one language is both the system and
// the user language of the guess (a Linux session has no separate system language to ask); the
// region is the territory of the messages locale, else of LANGUAGE's first entry.
LocaleFacts LocaleFactsFromEnvironment(const EnvironmentReader& read);

// The facts of the running process's environment.
LocaleFacts SystemLocaleFacts();

}  // namespace app
