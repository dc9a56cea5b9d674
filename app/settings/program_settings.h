#pragma once

// The general values of the settings record in the settings store: their reader and writer.

#include "app/settings/locale_facts.h"
#include "app/settings/settings_record.h"
#include "platform/settings_store.h"

namespace app {

// A record as the program starts with it: the start values with the language member guessed
// from the stored installer language and the locale (the installer language that the guess read
// is emptied again; the reader takes it). Seeds the C random generator on the first call.
SettingsRecord MakeSettingsRecord(platform::SettingsStore& store, const LocaleFacts& facts);

// Fills the general part of the record from the store. A value that is missing or larger than its
// limit leaves its field as it is, except for the installer's strings, which become empty;
// values are taken by size whatever their stored type. When the store had to be created, the
// language guess runs again. Returns how the store was opened.
platform::StoreOpenResult ReadProgramSettings(SettingsRecord& record,
                                              platform::SettingsStore& store,
                                              const LocaleFacts& facts);

// Sets the record's writable general values in the store; the caller saves the store. The
// installer's values are never written.
void WriteProgramSettings(const SettingsRecord& record, platform::SettingsStore& store);

}  // namespace app
