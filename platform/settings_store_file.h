#pragma once

// The settings store kept in a text file (the form of settings_store_format.h), by default
// $XDG_CONFIG_HOME/corvalent/PostrelKey.reg.
//
// - Saving writes "<file>.tmp", syncs it and renames it over the file, under an flock on
//   "<file>.lock", so that two copies of the program never interleave and a crash leaves either
//   the old file or the new one, whole.
// - A file that is no settings file (no header, too large) is renamed to a name of its own,
//   "<file>.bad-<time>" (platform/damaged_copies.h), and the store starts empty; a file with
//   lines that cannot be read is copied there before the first save would drop those lines.
//   Either way the caller is told, so nothing is lost silently; the newest few copies are kept.
// - A symbolic link (or anything but a regular file) in place of the file is never followed:
//   the store is then neither read nor written.
// - Files are created 0600 and opened O_NOFOLLOW | O_CLOEXEC; missing folders are made 0700.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/settings_store.h"

namespace platform {

struct SettingsStoreProblem {
    enum class Kind : uint8_t {
        SetAside,         // a damaged file was kept as setAsidePath
        NotARegularFile,  // a link or something else stands where the file should be
        Unreadable,       // the file or its folder cannot be read or created
        SaveFailed,       // the new values could not be written
    };
    Kind kind;
    std::filesystem::path file;
    std::filesystem::path setAsidePath;  // SetAside only
    std::string reason;                  // a short English text for the log
};

using SettingsStoreProblemHandler = std::function<void(const SettingsStoreProblem&)>;

class FileSettingsStore : public SettingsStore {
public:
    explicit FileSettingsStore(std::filesystem::path file,
                               SettingsStoreProblemHandler onProblem = {});

    // $XDG_CONFIG_HOME/corvalent/PostrelKey.reg ($XDG_CONFIG_HOME when it is an absolute path,
    // else ~/.config); empty when there is no home folder.
    static std::filesystem::path DefaultPath();

    StoreOpenResult Open() override;
    SettingLookup Query(std::string_view name, size_t maxBytes) const override;
    void Set(std::string_view name, SettingValue value) override;
    bool Save() override;

    const std::filesystem::path& path() const { return file_; }

    // Runs after the new file was written and synced, before it replaces the old one.
    void SetBeforeReplaceHookForTesting(std::function<void()> hook) {
        beforeReplace_ = std::move(hook);
    }

private:
    enum class ReadState : uint8_t { Good, Missing, Damaged, NotRegular, Unreadable };
    struct FileContents {
        ReadState state = ReadState::Missing;
        SettingValues values;
        size_t malformedLines = 0;
        std::string reason;
    };

    FileContents ReadFile() const;
    bool SetAside(const std::string& reason, bool keepFile);
    bool WriteFile(const SettingValues& values);
    void Report(SettingsStoreProblem::Kind kind, std::string reason,
                std::filesystem::path setAsidePath = {}) const;

    std::filesystem::path file_;
    SettingsStoreProblemHandler onProblem_;
    std::function<void()> beforeReplace_;
    SettingValues stored_;
    SettingValues pending_;
};

}  // namespace platform
