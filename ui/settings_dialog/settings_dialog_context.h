#pragma once

// What the settings dialog reads and changes: the language state, the settings record and the
// way the record is saved. The program's dialogs use the process-wide ones; tests hand in their
// own.

#include <functional>

#include "app/settings/settings_record.h"
#include "app/texts/locale_manager.h"

namespace ui {

struct SettingsDialogContext {
    app::LocaleManagerBase* locale = nullptr;
    app::SettingsRecord* settings = nullptr;
    // Saves the settings record; true when it was stored.
    std::function<bool()> save;
    // The height of the work area the dialog must fit in; 0 takes the screen's.
    int workAreaHeight = 0;
};

// The program's locale manager, its settings record, and the save of the record into the user's
// settings file.
SettingsDialogContext ProgramSettingsDialogContext();

}  // namespace ui
