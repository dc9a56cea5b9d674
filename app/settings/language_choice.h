#pragma once

// The language guess for a user who has none stored yet, the installer's name of the current
// language, and the language-specific forms of links to the maker's site.

#include <optional>
#include <string>
#include <string_view>

#include "app/settings/locale_facts.h"
#include "app/settings/settings_record.h"
#include "platform/settings_store.h"

namespace app {

// The pure guess: the row of KnownLanguages() whose installer name equals the installer's
// language (exact), else the first row whose language id is the system's or the user's, or whose
// country code is the region; -1 when nothing matches.
int GuessLanguageRow(std::optional<std::u16string_view> installerLanguage,
                     const LocaleFacts& facts);

// Reads "innolan" (at most 79 characters) into the record's installer language and sets the
// record's language to the guessed display name; leaves it as it is when nothing matches.
// Opens the store, creating it when it is missing.
void GuessLanguage(SettingsRecord& record, platform::SettingsStore& store,
                   const LocaleFacts& facts);

// The installer's name of the record's language ("Deutsch" gives "german"); the stored
// installer language when the language is none of the known ones.
std::u16string GetInstallerLanguageName(const SettingsRecord& record);

// The link unchanged for English and for languages without pages of their own, else
// LocalizeSiteUrl.
std::u16string LocalizeLinkForLanguage(std::u16string_view link, std::u16string_view displayName);

// A link to the maker's own site in the language's form: the ".org" (else ".com") ending of the
// host becomes the language's ending (".de"), or ".com" with the language's folder put before the
// path (".com/es"). Only a link whose host is the maker's own ("corvalent.<tld>" or a subdomain
// of it) is changed, and only in its host and at the start of its path; every other link, its
// path and its query stay as they are.
std::u16string LocalizeSiteUrl(std::u16string_view link, std::u16string_view displayName);

}  // namespace app
