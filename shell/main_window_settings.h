#pragma once

// The main window's own stored values: the last destination, the naming values of the outputs
// and the values of the hidden picture pages. The mail conversion options are loaded and saved
// with the rest of the settings record (app/settings/settings_load_save.h), not here.
//
// Every value here is taken only when it has its own type and size (a 32-bit number, or a text
// of at most 260 characters with its terminator); anything else leaves the field as it was.

#include <string_view>

#include "app/settings/settings_record.h"
#include "platform/settings_store.h"

namespace shell {

// Reads the values into the record. "LastDir" is taken when it is not empty and not the
// next-to-source entry (overwriteDirText). Nothing is read when the store cannot be opened.
void LoadMainWindowSettings(app::SettingsRecord& record, platform::SettingsStore& store,
                            std::u16string_view overwriteDirText);

// Writes the values, "LastDir" from the destination text unless that is the next-to-source entry
// (then the stored one stays). True when the store saved them.
bool SaveMainWindowSettings(app::SettingsRecord& record, platform::SettingsStore& store,
                            std::u16string_view destinationText,
                            std::u16string_view overwriteDirText);

}  // namespace shell
