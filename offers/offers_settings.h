#pragma once

// The settings the offers change (disableUpdates, lastUpdate, blockedPromos) and how they are
// saved. The dialogs and commands take this so that tests can give them a record and store of
// their own. User-interface thread only.

#include <cstdint>

#include "app/settings/settings_record.h"
#include "platform/settings_store.h"

namespace offers {

struct OffersSettings {
    app::SettingsRecord* record = nullptr;
    platform::SettingsStore* store = nullptr;

    // Saves the record into the store (app::SaveSettings); true when stored.
    bool Save() const;
};

// The program's own record and store.
OffersSettings ProgramOffersSettings();

// Seconds since 1970 now.
int64_t NowSeconds();

}  // namespace offers
