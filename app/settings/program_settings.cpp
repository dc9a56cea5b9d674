#include "app/settings/program_settings.h"

#include <cstdlib>
#include <ctime>

#include "app/settings/language_choice.h"

namespace app {

SettingsRecord MakeSettingsRecord(platform::SettingsStore& store, const LocaleFacts& facts) {
    static const bool seeded = [] {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        return true;
    }();
    (void)seeded;
    SettingsRecord record;
    GuessLanguage(record, store, facts);
    record.innolan.clear();
    return record;
}

}  // namespace app
