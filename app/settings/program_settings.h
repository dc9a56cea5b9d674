#pragma once

// The settings record as the program starts with it.

#include "app/settings/locale_facts.h"
#include "app/settings/settings_record.h"
#include "platform/settings_store.h"

namespace app {

// The start values with the language member guessed from the stored installer language and the
// locale (the installer language that the guess read is emptied again; the loader takes it).
// Seeds the C random generator on the first call.
SettingsRecord MakeSettingsRecord(platform::SettingsStore& store, const LocaleFacts& facts);

}  // namespace app
