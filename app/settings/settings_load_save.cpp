#include "app/settings/settings_load_save.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "app/settings/program_settings.h"
#include "app/settings/settings_store_instance.h"
#include "app/settings/stored_values.h"
#include "platform/settings_store_utf16.h"

namespace app {
namespace {

using platform::SettingValue;
using stored_values::ReadNumber32;
using stored_values::ReadNumber64;
using stored_values::ReadText;

// 259 characters and the terminator.
constexpr size_t kMergedNameBytes = 520;
constexpr size_t kMergedNameUnits = 259;
constexpr uint32_t kMaxPreviewHeight = 4000;
constexpr int64_t kSecondsPerDay = 86400;

std::filesystem::path ThisProgramPath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void LoadSettings(SettingsRecord& record, platform::SettingsStore& store,
                  const LocaleFacts& facts) {
    if (ReadProgramSettings(record, store, facts) == platform::StoreOpenResult::Failed) return;

    if (const auto value = ReadNumber32(store, "eml_format")) {
        record.eml_format = static_cast<int32_t>(*value);
    }
    if (const auto value = ReadNumber32(store, "eml_output_mode")) {
        record.eml_output_mode = static_cast<int32_t>(*value);
    }
    if (const auto value = ReadNumber32(store, "eml_include_images")) {
        record.eml_include_images = *value != 0;
    }
    if (const auto value = ReadNumber32(store, "mail_page_break")) {
        record.mail_page_break = *value != 0;
    }
    if (auto name = ReadText(store, "eml_merged_output_name", kMergedNameBytes);
        name && !name->empty()) {
        record.eml_merged_output_name =
            stored_values::CutToUnits(std::move(*name), kMergedNameUnits);
    }
    if (const auto value = ReadNumber32(store, "mail_attach_mode")) {
        record.mail_attach_mode = *value <= 2 ? static_cast<int32_t>(*value) : 0;
    }
    if (const auto value = ReadNumber32(store, "ui_mail_preview_h")) {
        record.ui_mail_preview_h = *value <= kMaxPreviewHeight ? static_cast<int32_t>(*value) : 0;
    }
}

bool SaveSettings(const SettingsRecord& record, platform::SettingsStore& store,
                  const std::filesystem::path& programPath) {
    WriteProgramSettings(record, store);
    store.Set("path", SettingValue::String(
                          platform::settings_text::Utf8ToUtf16Lenient(programPath.native())));
    store.Set("eml_format", SettingValue::Dword(static_cast<uint32_t>(record.eml_format)));
    store.Set("eml_output_mode",
              SettingValue::Dword(static_cast<uint32_t>(record.eml_output_mode)));
    store.Set("eml_include_images", SettingValue::Dword(record.eml_include_images ? 1 : 0));
    store.Set("mail_page_break", SettingValue::Dword(record.mail_page_break ? 1 : 0));
    store.Set("eml_merged_output_name", SettingValue::String(record.eml_merged_output_name));
    store.Set("mail_attach_mode",
              SettingValue::Dword(static_cast<uint32_t>(record.mail_attach_mode)));
    store.Set("ui_mail_preview_h",
              SettingValue::Dword(static_cast<uint32_t>(std::max(record.ui_mail_preview_h, 0))));
    return store.Save();
}

void LoadSettings() { LoadSettings(GetSettings(), GetSettingsStore(), SystemLocaleFacts()); }

bool SaveSettings() { return SaveSettings(GetSettings(), GetSettingsStore(), ThisProgramPath()); }

int64_t DaysSinceFirstRun(platform::SettingsStore& store, int64_t nowSeconds) {
    if (store.Open() == platform::StoreOpenResult::Failed) return 0;
    if (const auto stamp = ReadNumber64(store, "firstRunTime")) {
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
