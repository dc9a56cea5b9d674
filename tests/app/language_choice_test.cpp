/*
 * Checks how the program picks its display language and how it rewrites links to its site for that
 * language, mostly with tables of inputs and expected results. The guess takes an installer
 * language name and the facts of the locale, and yields a row of KnownLanguages. One test derives
 * those facts from environment variables, and another runs the whole step on a settings record and
 * an in-memory store. The link tests take a display name, the same kind of value the guess puts
 * into the record.
 */
#include "app/settings/language_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/known_languages.h"
#include "platform/settings_store.h"
#include "platform/settings_store_utf16.h"

namespace {

using app::LocaleFacts;

std::string Utf8(std::u16string_view text) {
    return platform::settings_text::Utf16ToUtf8Lenient(text);
}

// Turns the row into its display name, so that the tables stay readable; a negative row means that
// nothing matched.
std::string GuessedName(std::optional<std::u16string> installer, LocaleFacts facts) {
    const int row = app::GuessLanguageRow(installer, facts);
    return row < 0 ? "(none)" : Utf8(app::KnownLanguages()[row].displayName);
}

TEST(LanguageGuess, GuessTable) {
    struct Case {
        std::optional<std::u16string> installer;
        int system;
        int user;
        std::string region;
        std::string expected;
    };
    // Ids that match no row in the cases below, so there the region decides alone: Swedish with
    // "SE" finds nothing, Swedish with "NO" gives Norsk.
    const int thai = 30, swedish = 29;
    // After an exact installer name, rows are tried in order, and the first one matching by system
    // language, user language or region wins. With ids 7 and 9, German and English both match, and
    // English wins because its row is first. With id 9 and region "DE", English wins again for the
    // same reason.
    const std::vector<Case> cases = {
        {u"german", 12, 12, "FR", "Deutsch"},  // the installer's choice wins
        {u"German", 0, 0, "", "(none)"},       // exact names only
        {u"German", 12, 12, "", "Français"},   // ... and the guess goes on
        {u"indonesian", 9, 9, "US", "Bahasa Indonesia"},
        {std::nullopt, 9, 9, "DE", "English"},       // row 0 comes first
        {std::nullopt, thai, thai, "JP", "日本語"},  // by region
        {std::nullopt, swedish, swedish, "SE", "(none)"},
        {std::nullopt, swedish, 0, "NO", "Norsk"},
        {std::nullopt, 0, 0, "SV", "Svenska"},    // El Salvador's code
        {std::nullopt, 10, 10, "SV", "Español"},  // Spanish comes before row 20
        {std::nullopt, 4, 4, "TW", "简体中文"},   // row 7 before row 19
        {std::nullopt, 0, 0, "TW", "繁體中文"},
        {std::nullopt, 7, 9, "", "English"},  // system or user language
        {std::nullopt, 0, 22, "BR", "Português"},
        {std::nullopt, 0, 0, "EN", "English"},  // codes compare exactly as given
        {std::nullopt, 0, 0, "", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " from region " + c.region);
        EXPECT_EQ(GuessedName(c.installer, {c.system, c.user, c.region}), c.expected);
    }
}

TEST(LanguageGuess, LocaleEnvironmentTable) {
    using Environment = std::map<std::string, std::string>;
    struct Case {
        Environment environment;
        int languageId;
        std::string region;
        std::string guessed;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG; LC_ALL=C hides a German LANG
    // altogether. LANGUAGE is a colon-separated list whose first non-empty entry counts, so
    // ":fr_CA:en" gives id 12 and region CA. Encoding and modifier are cut off: "pt_BR@euro" gives
    // 22 and BR. An unlisted language gets id 0 but keeps its region, which is how nb_NO still
    // leads to Norsk.
    const std::vector<Case> cases = {
        {{{"LANG", "de_DE.UTF-8"}}, 7, "DE", "Deutsch"},
        {{{"LANG", "pt_BR@euro"}}, 22, "BR", "Português"},
        {{{"LANGUAGE", "fr:en"}}, 12, "", "Français"},
        {{{"LANGUAGE", ":fr_CA:en"}, {"LANG", "C.UTF-8"}}, 12, "CA", "Français"},
        {{{"LANG", "C.UTF-8"}}, 0, "", "(none)"},
        {{{"LANG", "POSIX"}}, 0, "", "(none)"},
        {{}, 0, "", "(none)"},
        {{{"LANG", ""}, {"LC_ALL", ""}}, 0, "", "(none)"},
        {{{"LC_ALL", "ja_JP.eucJP"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}},
         17,
         "JP",
         "日本語"},
        {{{"LC_MESSAGES", "it_IT.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, 16, "IT", "Italiano"},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, 0, "", "(none)"},
        {{{"LANG", "th_TH.UTF-8"}}, 0, "TH", "(none)"},
        {{{"LANG", "nb_NO.UTF-8"}}, 0, "NO", "Norsk"},
        {{{"LANG", "sr_RS@latin"}}, 0, "RS", "(none)"},
    };
    for (const Case& c : cases) {
        // Spells out the variables of the case, since a failure inside the loop would not
        // otherwise show which row it belongs to.
        std::string described;
        for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
        SCOPED_TRACE(described);
        // The lookup is passed in, so the result does not depend on the environment of the machine
        // running the test. An absent name gives nullopt, which is distinct from a variable set to
        // nothing.
        const LocaleFacts facts =
            app::LocaleFactsFromEnvironment([&](const char* name) -> std::optional<std::string> {
                const auto found = c.environment.find(name);
                if (found == c.environment.end()) return std::nullopt;
                return found->second;
            });
        // An environment has no separate system and user language, so both ids get the same value.
        EXPECT_EQ(facts.userLanguageId, c.languageId);
        EXPECT_EQ(facts.systemLanguageId, c.languageId);
        EXPECT_EQ(facts.region, c.region);
        EXPECT_EQ(GuessedName(std::nullopt, facts), c.guessed);
    }
}

TEST(LanguageGuess, ReadsTheInstallerLanguageFromTheStore) {
    platform::MemorySettingsStore store;
    store.Store("innolan", platform::SettingValue::String(u"german"));
    app::SettingsRecord record;
    // The facts say French, by id and region, but the stored installer name wins. The record gets
    // the display name in Locale and the raw name in innolan.
    app::GuessLanguage(record, store, {12, 12, "FR"});
    EXPECT_EQ(record.Locale, u"Deutsch");
    EXPECT_EQ(record.innolan, u"german");

    // No installer language and no match: the language stays.
    platform::MemorySettingsStore empty;
    app::SettingsRecord other;
    app::GuessLanguage(other, empty, {});
    // A new record starts with English, and a guess without a match must not overwrite it.
    EXPECT_EQ(other.Locale, u"English");
    // The store exists after the guess although the test put nothing into it.
    EXPECT_TRUE(empty.exists());

    // A store that cannot be opened: the locale alone decides.
    platform::MemorySettingsStore broken;
    // The value is stored but cannot be reached, so Italiano can only come from id 16, and innolan
    // stays empty.
    broken.failOpen = true;
    broken.Store("innolan", platform::SettingValue::String(u"german"));
    app::SettingsRecord third;
    app::GuessLanguage(third, broken, {16, 16, ""});
    EXPECT_EQ(third.Locale, u"Italiano");
    EXPECT_TRUE(third.innolan.empty());

    // An installer language above 79 characters is not read.
    platform::MemorySettingsStore longName;
    // One character above the limit. The empty innolan below shows that the value was dropped, not
    // cut to 79 characters.
    longName.Store("innolan", platform::SettingValue::String(std::u16string(80, u'x')));
    app::SettingsRecord fourth;
    app::GuessLanguage(fourth, longName, {7, 7, ""});
    EXPECT_EQ(fourth.Locale, u"Deutsch");
    EXPECT_TRUE(fourth.innolan.empty());
}

TEST(LanguageGuess, InstallerLanguageName) {
    app::SettingsRecord record;
    // A name that no language row has, so a result of "klingon" shows that the stored value was
    // used as the fallback.
    record.innolan = u"klingon";
    record.Locale = u"Deutsch";
    EXPECT_EQ(app::GetInstallerLanguageName(record), u"german");
    record.Locale = u"Bahasa Indonesia";
    EXPECT_EQ(app::GetInstallerLanguageName(record), u"indonesian");
    // Display names are compared exactly: the lower-case form matches no row and falls back, just
    // as a language that is not in the table does.
    record.Locale = u"deutsch";
    EXPECT_EQ(app::GetInstallerLanguageName(record), u"klingon");
    record.Locale = u"Esperanto";
    EXPECT_EQ(app::GetInstallerLanguageName(record), u"klingon");
}

TEST(SiteLinks, LocalizeTable) {
    struct Case {
        std::u16string link;
        std::u16string language;
        std::u16string expected;
    };
    // A language either has its own domain ending or a path prefix on the .com host. For Deutsch
    // .com becomes .de; for Español the .org host becomes .com and "/es" goes before the path. The
    // prefix is also inserted when there is no path: "?x=1" becomes "/pt?x=1". Port, path and
    // query are kept, and Polski leaves its link unchanged.
    const std::vector<Case> cases = {
        {u"https://www.corvalent.com/buy.html", u"Deutsch", u"https://www.corvalent.de/buy.html"},
        {u"https://www.corvalent.com/buy.html", u"Italiano",
         u"https://www.corvalent.com/it/buy.html"},
        {u"https://corvalent.org/", u"Español", u"https://corvalent.com/es/"},
        {u"https://corvalent.org", u"日本語", u"https://corvalent.com/ja"},
        {u"https://corvalent.org?x=1", u"Português", u"https://corvalent.com/pt?x=1"},
        {u"https://www.corvalent.com:8443/a", u"Français", u"https://www.corvalent.fr:8443/a"},
        {u"https://www.corvalent.com/buy", u"Polski", u"https://www.corvalent.com/buy"},
        {u"https://www.corvalent.com/buy", u"English", u"https://www.corvalent.com/buy"},
        {u"https://support.corvalent.com/ticket", u"Русский",
         u"https://support.corvalent.ru/ticket"},
        // Only the host changes: a ".com" or ".org" in the path or the query stays.
        {u"https://www.corvalent.org/go?to=www.example.com&from=corvalent.com", u"Deutsch",
         u"https://www.corvalent.de/go?to=www.example.com&from=corvalent.com"},
        // Links to other sites never change, whatever they mention.
        {u"https://partner.com/x?src=corvalent", u"Deutsch",
         u"https://partner.com/x?src=corvalent"},
        {u"https://corvalent.partner.com/x", u"Deutsch", u"https://corvalent.partner.com/x"},
        {u"https://mycorvalent.com/x", u"Deutsch", u"https://mycorvalent.com/x"},
        {u"https://corvalent.com@evil.com/x", u"Deutsch", u"https://corvalent.com@evil.com/x"},
        {u"https://www.example.com/", u"Deutsch", u"https://www.example.com/"},
        {u"https://www.corvalent.de/buy", u"Italiano", u"https://www.corvalent.de/buy"},
    };
    // The host is what follows any "@" and has to be the site's domain or a subdomain of it. Text
    // before the "@", a longer name with the same ending and the site's name inside another domain
    // therefore do not count.
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.link) + " in " + Utf8(c.language));
        EXPECT_EQ(app::LocalizeLinkForLanguage(c.link, c.language), c.expected);
        // Both functions must agree on every row, the unchanged links included.
        EXPECT_EQ(app::LocalizeSiteUrl(c.link, c.language), c.expected);
    }
}

}  // namespace
