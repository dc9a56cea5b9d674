#include "offers/offers_settings.h"

#include <chrono>

#include "app/log/app_log.h"
#include "app/settings/settings_load_save.h"
#include "app/settings/settings_store_instance.h"

namespace offers {

bool OffersSettings::Save() const {
    if (record == nullptr || store == nullptr) return false;
    const bool saved = app::SaveSettings(*record, *store);
    if (!saved) app::LogEvent("offers.settings.fail", "%s", "the settings could not be saved");
    return saved;
}

OffersSettings ProgramOffersSettings() { return {&app::GetSettings(), &app::GetSettingsStore()}; }

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace offers
