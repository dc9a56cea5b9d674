#include "app/settings/locale_facts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/environment.h"

namespace app {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr std::array<std::pair<std::string_view, int>, 19> kLanguageIds = {{
    {"en", 9},  {"es", 10}, {"de", 7},  {"fr", 12}, {"ru", 25}, {"ja", 17}, {"ar", 1},
    {"zh", 4},  {"cs", 5},  {"da", 6},  {"nl", 19}, {"fi", 11}, {"el", 8},  {"hu", 14},
    {"it", 16}, {"pl", 21}, {"pt", 22}, {"sl", 36}, {"tr", 31},
}};

std::optional<std::string> NonEmpty(const EnvironmentReader& read, const char* name) {
    auto value = read(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

LocaleName ParseLocaleName(std::string_view name) {
    const size_t end = name.find_first_of(".@");
    if (end != std::string_view::npos) name = name.substr(0, end);
    if (name == "C" || name == "POSIX" || name.empty()) return {};
    LocaleName parsed;
    const size_t underscore = name.find('_');
    for (char c : name.substr(0, underscore)) parsed.language.push_back(Lower(c));
    if (underscore != std::string_view::npos) {
        for (char c : name.substr(underscore + 1)) parsed.territory.push_back(Upper(c));
    }
    return parsed;
}

int LanguageIdFromCode(std::string_view code) {
    for (const auto& [known, id] : kLanguageIds) {
        if (known == code) return id;
    }
    return 0;
}

LocaleFacts LocaleFactsFromEnvironment(const EnvironmentReader& read) {
    LocaleName messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const auto value = NonEmpty(read, name)) {
            messages = ParseLocaleName(*value);
            break;
        }
    }
    LocaleName preferred;
    if (const auto list = NonEmpty(read, "LANGUAGE")) {
        const std::string_view entries = *list;
        for (size_t start = 0; start <= entries.size();) {
            const size_t colon = std::min(entries.find(':', start), entries.size());
            if (colon > start) {
                preferred = ParseLocaleName(entries.substr(start, colon - start));
                break;
            }
            start = colon + 1;
        }
    }
    const std::string& language =
        preferred.language.empty() ? messages.language : preferred.language;
    LocaleFacts facts;
    facts.userLanguageId = LanguageIdFromCode(language);
    facts.systemLanguageId = facts.userLanguageId;
    facts.region = messages.territory.empty() ? preferred.territory : messages.territory;
    return facts;
}

LocaleFacts SystemLocaleFacts() {
    return LocaleFactsFromEnvironment(
        [](const char* name) { return platform::ReadEnvironment(name); });
}

}  // namespace app
