#include "ui/settings_dialog/settings_dialog_context.h"

#include "app/settings/settings_load_save.h"

namespace ui {

SettingsDialogContext ProgramSettingsDialogContext() {
    SettingsDialogContext context;
    context.locale = &app::GetLocaleManager();
    context.settings = &app::GetSettings();
    context.save = [] { return app::SaveSettings(); };
    return context;
}

}  // namespace ui
