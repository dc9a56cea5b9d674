#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/texts/language_file.h"

namespace app {

// The UI texts: every caption and message is fetched by key from the loaded language file
// ("<name>.lan" in the program's text folder), else from the built-in English tables, else it is
// the key itself. Lookups are safe from any thread; a language change swaps the whole table.

// One installed language: its name (the file name without ".lan") and the display name that its
// file gives under "APP_LANGUAGE".
struct LanguageListEntry {
    std::u16string name;
    std::u16string displayName;

    bool operator==(const LanguageListEntry&) const = default;
};

class LocaleManagerBase {
public:
    // Scans the text folder of the program folder (see LanguageFolder) and ends with "en".
    explicit LocaleManagerBase(std::filesystem::path programFolder);
    virtual ~LocaleManagerBase();
    LocaleManagerBase(const LocaleManagerBase&) = delete;
    LocaleManagerBase& operator=(const LocaleManagerBase&) = delete;

    // The built-in English text: the shared table's, else the key itself.
    virtual std::u16string GetDefaultText(std::string_view key) const;

    // The loaded file's text when it is not empty, else GetDefaultText; at most kMaxTextLength
    // units. Address keys ignore the file.
    std::u16string GetText(std::string_view key) const;

    // Makes the name current and loads its file. A file that cannot be read leaves no texts of
    // an earlier language behind: the built-in English shows.
    void SetLanguage(std::u16string_view name);
    void LoadLanguageFile();
    std::filesystem::path GetLanguageFilePath() const;
    std::u16string GetCurrentLanguage() const;

    // Makes the first listed language whose display name equals the wanted name current; without
    // one, the language that was current stays. A known damaged form of "Português" is repaired
    // in the caller's string first. True when a language matched.
    bool SelectLanguageByDisplayName(std::u16string& wantedName);
    // The language at that list position; an index outside the list changes nothing.
    void SelectLanguageByIndex(size_t index);
    // Rebuilds the list from the folder as construction does (and so ends with "en").
    void RescanLanguages();

    // The installed languages in list order (plain UTF-16 code-unit order of the names).
    std::vector<LanguageListEntry> GetLanguageList() const;
    std::filesystem::path GetLanguageFolder() const;

    static constexpr size_t kMaxTextLength = 4095;
    static constexpr size_t kMaxLanguageNameLength = 255;

protected:
    struct NoScan {};
    LocaleManagerBase(std::filesystem::path programFolder, NoScan);

private:
    struct Language {
        std::u16string displayName;
        std::filesystem::path file;  // the real file name, as the folder lists it
    };

    std::filesystem::path FilePathFor(const std::u16string& name) const;  // mutex_ held
    std::u16string LookUp(const texts::TextTable& table, std::string_view key) const;
    void Publish(std::u16string name, std::shared_ptr<const texts::TextTable> table);

    const std::filesystem::path programFolder_;
    mutable std::mutex mutex_;
    std::filesystem::path languageFolder_;
    std::map<std::u16string, Language> languages_;
    std::u16string currentName_;
    std::shared_ptr<const texts::TextTable> table_;
};

class LocaleManager : public LocaleManagerBase {
public:
    explicit LocaleManager(std::filesystem::path programFolder);
    // The product table first, then the shared one.
    std::u16string GetDefaultText(std::string_view key) const override;
};

// Where the language files are: the program folder when it holds any, else
// "<program folder>/../share/postrel" when that folder exists, else the program folder.
std::filesystem::path LanguageFolder(const std::filesystem::path& programFolder);

// The program's one locale manager over the folder of the running program, made on first use
// (from any thread) and never destroyed.
LocaleManager& GetLocaleManager();

// GetLocaleManager().GetText(key).
std::u16string GetText(std::string_view key);

}  // namespace app
