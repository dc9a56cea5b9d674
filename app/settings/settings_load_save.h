#pragma once

// Loading and saving the settings record, by the parts of the settings table
// (app/settings/settings_table.h): the general values and the mail options at start-up and on
// every save, the main window's values when the window is made and before its saves.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/settings/locale_facts.h"
#include "app/settings/settings_record.h"
#include "platform/settings_store.h"

namespace app {

// The path of this program's executable file.
std::filesystem::path ThisProgramPath();

// The general values and the mail options; nothing when the store cannot be opened. When the
// store had to be created, the language guess runs again.
void LoadSettings(SettingsRecord& record, platform::SettingsStore& store, const LocaleFacts& facts);
// The general values, "path" and the mail options, with whatever else was set in the store
// (the main window's values), saved in one write; true when they were stored.
bool SaveSettings(const SettingsRecord& record, platform::SettingsStore& store,
                  const std::filesystem::path& programPath = ThisProgramPath());

// The same for the process-wide record and store, with the user's locale. Only the window road
// saves: a command-line run writes nothing.
void LoadSettings();
bool SaveSettings();

// The main window's values. "LastDir" is taken when it is not empty and not the next-to-source
// entry (nextToSourceText); nothing is read when the store cannot be opened.
void LoadMainWindowSettings(SettingsRecord& record, platform::SettingsStore& store,
                            std::u16string_view nextToSourceText);
// Sets the main window's values in the store for the next SaveSettings; "LastDir" becomes the
// destination text unless that is the next-to-source entry (then the stored one stays).
void SetMainWindowSettings(SettingsRecord& record, platform::SettingsStore& store,
                           std::u16string_view destinationText,
                           std::u16string_view nextToSourceText);

// Whole days since the first-run stamp "firstRunTime" (8 bytes, seconds since 1970); the first
// call stores the current time and gives 0, as does a store that cannot be opened.
int64_t DaysSinceFirstRun(platform::SettingsStore& store, int64_t nowSeconds);
int64_t DaysSinceFirstRun();

}  // namespace app
