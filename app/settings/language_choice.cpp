#include "app/settings/language_choice.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/settings/known_languages.h"
#include "app/settings/stored_values.h"

namespace app {
namespace {

// 79 characters and the terminator.
constexpr size_t kGuessInstallerLanguageBytes = 160;

constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 9> kSiteEndings = {{
    {u"Español", u".com/es"},
    {u"Deutsch", u".de"},
    {u"Français", u".fr"},
    {u"Русский", u".ru"},
    {u"日本語", u".com/ja"},
    {u"العربية", u".com/ar"},
    {u"简体中文", u".com/zh"},
    {u"Italiano", u".com/it"},
    {u"Português", u".com/pt"},
}};

constexpr std::u16string_view kMakerName = u"corvalent";

bool EndsWith(std::u16string_view text, std::u16string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The maker's host: "corvalent.<tld>" itself or any subdomain of it.
bool IsMakerHost(std::u16string_view host) {
    const size_t lastDot = host.rfind(u'.');
    if (lastDot == std::u16string_view::npos || lastDot == 0) return false;
    const std::u16string_view site = host.substr(0, lastDot);
    const size_t dot = site.rfind(u'.');
    return site.substr(dot == std::u16string_view::npos ? 0 : dot + 1) == kMakerName;
}

}  // namespace

int GuessLanguageRow(std::optional<std::u16string_view> installerLanguage,
                     const LocaleFacts& facts) {
    const auto languages = KnownLanguages();
    if (installerLanguage) {
        for (size_t row = 0; row < languages.size(); ++row) {
            if (languages[row].installerName == *installerLanguage) return static_cast<int>(row);
        }
    }
    for (size_t row = 0; row < languages.size(); ++row) {
        const KnownLanguage& language = languages[row];
        const bool byLanguage =
            language.languageId != 0 && (language.languageId == facts.systemLanguageId ||
                                         language.languageId == facts.userLanguageId);
        const bool byRegion = !facts.region.empty() && language.countryCode == facts.region;
        if (byLanguage || byRegion) return static_cast<int>(row);
    }
    return -1;
}

void GuessLanguage(SettingsRecord& record, platform::SettingsStore& store,
                   const LocaleFacts& facts) {
    std::optional<std::u16string> installerLanguage;
    if (store.Open() != platform::StoreOpenResult::Failed) {
        installerLanguage = stored_values::ReadText(store, "innolan", kGuessInstallerLanguageBytes);
        if (installerLanguage) record.innolan = *installerLanguage;
    }
    const int row = GuessLanguageRow(installerLanguage, facts);
    if (row >= 0) record.Locale = std::u16string(KnownLanguages()[row].displayName);
}

std::u16string GetInstallerLanguageName(const SettingsRecord& record) {
    if (const KnownLanguage* language = FindLanguageByDisplayName(record.Locale)) {
        return std::u16string(language->installerName);
    }
    return record.innolan;
}

std::u16string LocalizeLinkForLanguage(std::u16string_view link, std::u16string_view displayName) {
    if (displayName == u"English" || !IsSiteLanguage(displayName)) return std::u16string(link);
    return LocalizeSiteUrl(link, displayName);
}

std::u16string LocalizeSiteUrl(std::u16string_view link, std::u16string_view displayName) {
    std::u16string_view ending;
    for (const auto& [name, siteEnding] : kSiteEndings) {
        if (name == displayName) ending = siteEnding;
    }
    if (ending.empty()) return std::u16string(link);

    // scheme://[userinfo@]host[:port][/path][?query][#fragment]
    const size_t schemeEnd = link.find(u"://");
    const size_t authorityStart = schemeEnd == std::u16string_view::npos ? 0 : schemeEnd + 3;
    const size_t authorityEnd = std::min(link.find_first_of(u"/?#", authorityStart), link.size());
    const std::u16string_view authority =
        link.substr(authorityStart, authorityEnd - authorityStart);
    const size_t at = authority.rfind(u'@');
    const size_t hostStart = authorityStart + (at == std::u16string_view::npos ? 0 : at + 1);
    size_t hostEnd = authorityEnd;
    const size_t colon = link.substr(hostStart, authorityEnd - hostStart).rfind(u':');
    if (colon != std::u16string_view::npos) hostEnd = hostStart + colon;
    const std::u16string_view host = link.substr(hostStart, hostEnd - hostStart);
    if (!IsMakerHost(host)) return std::u16string(link);

    std::u16string_view oldEnding;
    if (EndsWith(host, u".org")) {
        oldEnding = u".org";
    } else if (EndsWith(host, u".com")) {
        oldEnding = u".com";
    } else {
        return std::u16string(link);
    }
    const size_t slash = ending.find(u'/');
    const std::u16string_view newEnding = ending.substr(0, slash);
    const std::u16string_view folder =
        slash == std::u16string_view::npos ? std::u16string_view() : ending.substr(slash);

    std::u16string result(link.substr(0, hostEnd - oldEnding.size()));
    result += newEnding;
    result += link.substr(hostEnd, authorityEnd - hostEnd);  // the port, if any
    // The language's folder goes before the path: "/es" + "/page", "/es" + "?q", or "/es" alone.
    result += folder;
    result += link.substr(authorityEnd);
    return result;
}

}  // namespace app
