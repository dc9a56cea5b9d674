#include "app/settings/settings_load_save.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "app/settings/language_choice.h"
#include "app/settings/settings_store_instance.h"
#include "app/settings/settings_table.h"
#include "app/settings/stored_values.h"
#include "platform/settings_store_utf16.h"

namespace app {
namespace {

using platform::SettingValue;

constexpr int64_t kSecondsPerDay = 86400;
// The resize page's entry for a target file size.
constexpr int32_t kTargetFileSizeEntry = 2;

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::filesystem::path ThisProgramPath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

void LoadSettings(SettingsRecord& record, platform::SettingsStore& store,
                  const LocaleFacts& facts) {
    const platform::StoreOpenResult opened = store.Open();
    if (opened == platform::StoreOpenResult::Failed) return;
    ReadSettingsPart(record, store, SettingsPart::General);
    if (opened == platform::StoreOpenResult::Created) GuessLanguage(record, store, facts);
    ReadSettingsPart(record, store, SettingsPart::Mail);
}

bool SaveSettings(const SettingsRecord& record, platform::SettingsStore& store,
                  const std::filesystem::path& programPath) {
    SettingsContext context;
    context.programPath = programPath;
    WriteSettingsPart(record, store, SettingsPart::General, context);
    WriteSettingsPart(record, store, SettingsPart::Mail, context);
    return store.Save();
}

void LoadSettings() { LoadSettings(GetSettings(), GetSettingsStore(), SystemLocaleFacts()); }

bool SaveSettings() { return SaveSettings(GetSettings(), GetSettingsStore()); }

void LoadMainWindowSettings(SettingsRecord& record, platform::SettingsStore& store,
                            std::u16string_view nextToSourceText) {
    if (store.Open() == platform::StoreOpenResult::Failed) return;
    SettingsContext context;
    context.nextToSourceText = nextToSourceText;
    ReadSettingsPart(record, store, SettingsPart::MainWindow, context);
    if (record.widthType == kTargetFileSizeEntry || record.heightType == kTargetFileSizeEntry) {
        record.targetFileSizeMode = true;
    }
}

void SetMainWindowSettings(SettingsRecord& record, platform::SettingsStore& store,
                           std::u16string_view destinationText,
                           std::u16string_view nextToSourceText) {
    SettingsContext context;
    context.nextToSourceText = nextToSourceText;
    context.destinationNextToSource = destinationText == nextToSourceText;
    if (!context.destinationNextToSource) {
        record.LastDir = platform::settings_text::Utf16ToUtf8Lenient(destinationText);
    }
    WriteSettingsPart(record, store, SettingsPart::MainWindow, context);
}

int64_t DaysSinceFirstRun(platform::SettingsStore& store, int64_t nowSeconds) {
    if (store.Open() == platform::StoreOpenResult::Failed) return 0;
    if (const auto stamp = stored_values::ReadNumber(store, "firstRunTime", 8)) {
        // A stamp in the future (the clock was set back) counts as today.
        return std::max<int64_t>(0, (nowSeconds - static_cast<int64_t>(*stamp)) / kSecondsPerDay);
    }
    store.Set(
        "firstRunTime",
        SettingValue::Binary(stored_values::LittleEndian64(static_cast<uint64_t>(nowSeconds))));
    store.Save();
    return 0;
}

int64_t DaysSinceFirstRun() { return DaysSinceFirstRun(GetSettingsStore(), NowSeconds()); }

}  // namespace app
