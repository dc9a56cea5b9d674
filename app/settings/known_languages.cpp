#include "app/settings/known_languages.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

// Some country codes are no region codes ("EN", "SP", "KO") and "SV" is El Salvador's; they are
// kept as the installer and the earlier releases know them.
constexpr std::array<KnownLanguage, 25> kLanguages = {{
    {u"english", u"English", 9, "EN"},
    {u"spanish", u"Español", 10, "SP"},
    {u"german", u"Deutsch", 7, "DE"},
    {u"french", u"Français", 12, "FR"},
    {u"russian", u"Русский", 25, "RU"},
    {u"japanese", u"日本語", 17, "JP"},
    {u"arabic", u"العربية", 1, "SA"},
    {u"chinesesimplified", u"简体中文", 4, "CN"},
    {u"czech", u"Čeština", 5, "CZ"},
    {u"danish", u"Dansk", 6, "DK"},
    {u"dutch", u"Nederlands", 19, "NL"},
    {u"finnish", u"Suomi", 11, "FI"},
    {u"greek", u"Ελληνικά", 8, "GR"},
    {u"hungarian", u"Magyar", 14, "HU"},
    {u"italian", u"Italiano", 16, "IT"},
    {u"polish", u"Polski", 21, "PL"},
    {u"portuguese", u"Português", 22, "PT"},
    {u"slovenian", u"Slovenski", 36, "SI"},
    {u"turkish", u"Türkçe", 31, "TR"},
    {u"traditionalchinese", u"繁體中文", 0, "TW"},
    {u"swedish", u"Svenska", 0, "SV"},
    {u"korean", u"한국어", 0, "KO"},
    {u"vietnamese", u"Việt", 0, "VN"},
    {u"norwegian", u"Norsk", 0, "NO"},
    {u"indonesian", u"Bahasa Indonesia", 0, "ID"},
}};

constexpr std::array<std::u16string_view, 10> kSiteLanguages = {
    u"English", u"Español", u"Deutsch",  u"Français", u"Русский",
    u"日本語",  u"العربية", u"简体中文", u"Italiano", u"Português",
};

}  // namespace

std::span<const KnownLanguage> KnownLanguages() { return kLanguages; }

const KnownLanguage* FindLanguageByDisplayName(std::u16string_view displayName) {
    for (const KnownLanguage& language : kLanguages) {
        if (language.displayName == displayName) return &language;
    }
    return nullptr;
}

bool IsSiteLanguage(std::u16string_view displayName) {
    return std::find(kSiteLanguages.begin(), kSiteLanguages.end(), displayName) !=
           kSiteLanguages.end();
}

}  // namespace app
