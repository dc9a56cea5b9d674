#pragma once

// The languages the program knows, in the order in which the language guess tries them.

#include <span>
#include <string_view>

namespace app {

struct KnownLanguage {
    std::u16string_view installerName;  // the installer's name, stored as "innolan"
    std::u16string_view displayName;    // the language file's APP_LANGUAGE text
    int languageId;                     // primary language id of the system tables; 0 none
    std::string_view countryCode;       // region code that the guess compares
};

std::span<const KnownLanguage> KnownLanguages();

// The row whose display name is the text, or null.
const KnownLanguage* FindLanguageByDisplayName(std::u16string_view displayName);

// The ten display names whose web pages the maker keeps in their own language.
bool IsSiteLanguage(std::u16string_view displayName);

}  // namespace app
