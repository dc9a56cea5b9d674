/*
 * Keeps the current language name and its text table, and answers key lookups from that table with
 * the built-in texts behind it. A scan builds the language list, then SetLanguage finds the file
 * for a name, reads it without the lock and hands name and table to Publish. Readers copy the
 * table pointer under mutex_ and search after releasing it. The mutex is not recursive, so code
 * that holds it may call FilePathFor but not Publish, SetLanguage or a getter that locks.
 */
#include "app/texts/locale_manager.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "app/texts/default_texts.h"
#include "app/texts/text_codec.h"
#include "platform/files.h"

namespace app {

namespace {

constexpr std::u16string_view kLanguageFileSuffix = u".lan";

// "name.lan" with a suffix in any case and at least one character before it.
bool IsLanguageFileName(std::u16string_view fileName) {
    // This also keeps the subtraction below from wrapping on short names: ".lan" (4 units) is
    // refused, "a.lan" (5) passes.
    if (fileName.size() < kLanguageFileSuffix.size() + 1) return false;
    const std::u16string_view suffix =
        fileName.substr(fileName.size() - kLanguageFileSuffix.size());
    return std::equal(suffix.begin(), suffix.end(), kLanguageFileSuffix.begin(),
                      [](char16_t a, char16_t b) {
                          // Only the file's side is folded, because the constant is already lower
                          // case; the folding is ASCII and does not depend on the C locale.
                          if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a - u'A' + u'a');
                          return a == b;
                      });
}

// The language files of the folder, by file name so that the scan does not depend on the
// order in which the file system lists them.
std::vector<std::filesystem::path> ListLanguageFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, and an error while advancing ends the
    // scan with the files found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        // The separate error code lets an entry of unknown type be skipped without ending the
        // loop, which stops on error.
        if (!it->is_regular_file(typeError)) continue;
        if (IsLanguageFileName(texts::Utf8ToUtf16(it->path().filename().native()))) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Never returns null: an empty path or an unreadable file gives an empty table, so callers
// dereference the result untested and lookups fall through to the built-in texts.
std::shared_ptr<const texts::TextTable> LoadTable(const std::filesystem::path& file) {
    std::optional<texts::TextTable> table;
    if (!file.empty()) table = texts::ReadLanguageFile(file);
    return std::make_shared<const texts::TextTable>(table ? std::move(*table) : texts::TextTable());
}

// A language name names a file inside the text folder, never a path.
bool IsPlainFileName(std::u16string_view name) {
    // The explicit length 2 keeps the NUL in the searched set; built from the literal alone, the
    // view would end before it.
    return !name.empty() && name != u"." && name != u".." &&
           name.find_first_of(std::u16string_view(u"/\0", 2)) == std::u16string_view::npos;
}

// The display name of Portuguese as older settings may hold it, decoded wrongly once or twice.
void RepairPortugueseName(std::u16string& name) {
    static const std::u16string kTwiceDamaged = u"\u0420\u00A0ortugu\u0413\u0404s";
    static const std::u16string kOnceDamaged = u"Portugu\u0413\u0404s";
    if (name == kTwiceDamaged || name == kOnceDamaged) name = u"Portugu\u00EAs";
}

// With length 4095 and a high surrogate at index 4094, the result has 4094 units.
std::u16string CutToLength(std::u16string text, size_t length) {
    if (text.size() <= length) return text;
    // Never keep half of a surrogate pair.
    if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
    text.resize(length);
    return text;
}

}  // namespace

std::filesystem::path LanguageFolder(const std::filesystem::path& programFolder) {
    // Without a program folder there is no text folder: never the current directory.
    if (programFolder.empty()) return {};
    if (!ListLanguageFiles(programFolder).empty()) return programFolder;
    const std::filesystem::path shared = platform::InstalledDataFolder(programFolder);
    std::error_code error;
    // With the error code, a missing or unreachable folder reads as false instead of throwing, and
    // the program folder is the answer.
    if (std::filesystem::is_directory(shared, error)) return shared;
    return programFolder;
}

// During this constructor virtual calls stay in the base class, so display names missing from a
// file come from the shared table.
LocaleManagerBase::LocaleManagerBase(std::filesystem::path programFolder)
    : LocaleManagerBase(std::move(programFolder), NoScan{}) {
    RescanLanguages();
}

// The empty table makes table_ non-null from the start, since GetText dereferences it without a
// test.
LocaleManagerBase::LocaleManagerBase(std::filesystem::path programFolder, NoScan)
    : programFolder_(std::move(programFolder)),
      table_(std::make_shared<const texts::TextTable>()) {}

LocaleManagerBase::~LocaleManagerBase() = default;

std::u16string LocaleManagerBase::GetDefaultText(std::string_view key) const {
    if (auto text = texts::FindDefaultText(texts::SharedDefaultTexts(), key)) {
        return std::u16string(*text);
    }
    return texts::Utf8ToUtf16(key);
}

std::u16string LocaleManagerBase::LookUp(const texts::TextTable& table,
                                         std::string_view key) const {
    if (!texts::IsAddressKey(key)) {
        const auto found = table.find(std::string(key));
        if (found != table.end() && !found->second.empty()) return found->second;
    }
    // The virtual call lets a derived class put its own table before the shared one.
    return GetDefaultText(key);
}

std::u16string LocaleManagerBase::GetText(std::string_view key) const {
    std::shared_ptr<const texts::TextTable> table;
    {
        std::lock_guard lock(mutex_);
        // The copied pointer keeps this table alive if Publish replaces table_ while the search
        // below is still running.
        table = table_;
    }
    return CutToLength(LookUp(*table, key), kMaxTextLength);
}

std::filesystem::path LocaleManagerBase::FilePathFor(const std::u16string& name) const {
    const auto listed = languages_.find(name);
    // A listed file may be "de.LAN", so its recorded path is used; a path built from the name
    // would end in ".lan" and could miss it.
    if (listed != languages_.end()) return listed->second.file;
    if (languageFolder_.empty() || !IsPlainFileName(name)) return {};
    return languageFolder_ / texts::Utf16ToUtf8(name + std::u16string(kLanguageFileSuffix));
}

void LocaleManagerBase::Publish(std::u16string name,
                                std::shared_ptr<const texts::TextTable> table) {
    // Name and table change under one lock, so no reader can get in between the two assignments.
    std::lock_guard lock(mutex_);
    currentName_ = std::move(name);
    table_ = std::move(table);
}

void LocaleManagerBase::SetLanguage(std::u16string_view name) {
    std::u16string current(name.substr(0, kMaxLanguageNameLength));
    std::filesystem::path file;
    {
        std::lock_guard lock(mutex_);
        file = FilePathFor(current);
    }
    // The file is read before Publish locks, so other threads keep the old texts meanwhile. The
    // name becomes current even when its file gave nothing.
    Publish(std::move(current), LoadTable(file));
}

void LocaleManagerBase::LoadLanguageFile() { SetLanguage(GetCurrentLanguage()); }

std::filesystem::path LocaleManagerBase::GetLanguageFilePath() const {
    std::lock_guard lock(mutex_);
    return FilePathFor(currentName_);
}

std::u16string LocaleManagerBase::GetCurrentLanguage() const {
    std::lock_guard lock(mutex_);
    return currentName_;
}

bool LocaleManagerBase::SelectLanguageByDisplayName(std::u16string& wantedName) {
    const std::u16string remembered = GetCurrentLanguage();
    RepairPortugueseName(wantedName);
    std::vector<std::pair<std::u16string, std::filesystem::path>> candidates;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [name, language] : languages_)
            candidates.emplace_back(name, language.file);
    }
    // Each candidate is read aside, so other threads never see the texts of one passed over.
    for (auto& [name, file] : candidates) {
        std::shared_ptr<const texts::TextTable> table = LoadTable(file);
        // The name is looked up in the table just read, not taken from the stored list; a file
        // without the key is compared by its built-in default.
        if (LookUp(*table, "APP_LANGUAGE") == wantedName) {
            Publish(std::move(name), std::move(table));
            return true;
        }
    }
    SetLanguage(remembered);
    return false;
}

void LocaleManagerBase::SelectLanguageByIndex(size_t index) {
    std::u16string name;
    {
        std::lock_guard lock(mutex_);
        // The position counts in map order, the same order GetLanguageList returns. The name is
        // copied out because SetLanguage takes the lock again.
        if (index >= languages_.size()) return;
        name = std::next(languages_.begin(), static_cast<std::ptrdiff_t>(index))->first;
    }
    SetLanguage(name);
}

void LocaleManagerBase::RescanLanguages() {
    const std::filesystem::path folder = LanguageFolder(programFolder_);
    std::map<std::u16string, Language> languages;
    for (const std::filesystem::path& file : ListLanguageFiles(folder)) {
        std::u16string fileName = texts::Utf8ToUtf16(file.filename().native());
        std::u16string name = fileName.substr(0, fileName.size() - kLanguageFileSuffix.size());
        // Names that differ only in the case of the suffix share one entry: "en.LAN" sorts before
        // "en.lan", so the latter replaces it.
        languages[std::move(name)] = Language{LookUp(*LoadTable(file), "APP_LANGUAGE"), file};
    }
    // Taken now, because languages is moved from below.
    const bool none = languages.empty();
    {
        std::lock_guard lock(mutex_);
        languageFolder_ = folder;
        languages_ = std::move(languages);
    }
    // Must follow the assignments above, since FilePathFor reads the new folder and list.
    SetLanguage(u"en");
    if (none) {
        std::lock_guard lock(mutex_);
        // Keeps the list from staying empty; with no entry yet, FilePathFor builds the path from
        // the folder.
        languages_.emplace(u"en", Language{u"English", FilePathFor(u"en")});
    }
}

std::vector<LanguageListEntry> LocaleManagerBase::GetLanguageList() const {
    std::lock_guard lock(mutex_);
    std::vector<LanguageListEntry> list;
    list.reserve(languages_.size());
    for (const auto& [name, language] : languages_) list.push_back({name, language.displayName});
    return list;
}

std::filesystem::path LocaleManagerBase::GetLanguageFolder() const {
    std::lock_guard lock(mutex_);
    return languageFolder_;
}

// The scan waits for this body, where the override of GetDefaultText is already in force and the
// product table can supply a missing display name.
LocaleManager::LocaleManager(std::filesystem::path programFolder)
    : LocaleManagerBase(std::move(programFolder), NoScan{}) {
    RescanLanguages();
}

std::u16string LocaleManager::GetDefaultText(std::string_view key) const {
    if (auto text = texts::FindDefaultText(texts::ProductDefaultTexts(), key)) {
        return std::u16string(*text);
    }
    return LocaleManagerBase::GetDefaultText(key);
}

LocaleManager& GetLocaleManager() {
    // Initialisation of a local static runs once even with several threads; as the object is never
    // deleted, destructors of other statics can still look up texts.
    static LocaleManager* const instance = new LocaleManager(platform::ProgramFolder());
    return *instance;
}

std::u16string GetText(std::string_view key) { return GetLocaleManager().GetText(key); }

}  // namespace app
