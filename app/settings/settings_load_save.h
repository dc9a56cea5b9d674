#pragma once

// Loading and saving the settings record: the general values, then the mail conversion options
// and the program's path.

#include <cstdint>
#include <filesystem>

#include "app/settings/locale_facts.h"
#include "app/settings/settings_record.h"
#include "platform/settings_store.h"

namespace app {

// The general values (ReadProgramSettings), then the mail options; nothing more when the store
// cannot be opened.
void LoadSettings(SettingsRecord& record, platform::SettingsStore& store, const LocaleFacts& facts);
// The general values (WriteProgramSettings), "path" and the mail options, saved in one write;
// true when they were stored.
bool SaveSettings(const SettingsRecord& record, platform::SettingsStore& store,
                  const std::filesystem::path& programPath);

// The same for the process-wide record and store, with the user's locale and this program's
// path. Only the window road saves: a command-line run writes nothing.
void LoadSettings();
bool SaveSettings();

// Whole days since the first-run stamp "firstRunTime" (8 bytes, seconds since 1970); the first
// call stores the current time and gives 0, as does a store that cannot be opened.
int64_t DaysSinceFirstRun(platform::SettingsStore& store, int64_t nowSeconds);
int64_t DaysSinceFirstRun();

}  // namespace app
