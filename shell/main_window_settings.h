#pragma once

// The main window's stored values are part of the settings table; see
// app/settings/settings_load_save.h.

#include <string_view>

#include "app/settings/settings_load_save.h"

namespace shell {

using app::LoadMainWindowSettings;

inline void SaveMainWindowSettings(app::SettingsRecord& record, platform::SettingsStore& store,
                                   std::u16string_view destinationText,
                                   std::u16string_view nextToSourceText) {
    app::SetMainWindowSettings(record, store, destinationText, nextToSourceText);
}

}  // namespace shell
