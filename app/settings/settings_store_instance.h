#pragma once

#include "platform/settings_store.h"

namespace app {

// The program's settings store: the settings file in the user's config folder, made on first use.
// A damaged file that the store sets aside, and a store that cannot be used, are logged.
platform::SettingsStore& GetSettingsStore();

}  // namespace app
