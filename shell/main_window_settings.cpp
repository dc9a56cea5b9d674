/*
 * Copies the main window's values between a settings record and a settings store under fixed
 * names. Loading goes through readers that give nothing for a missing or mistyped value; the
 * record then keeps what it had, so defaults have to be in place before loading. Saving sets the
 * values and ends with one Save, whose result is returned. Both directions have to agree on names
 * and types, or a saved value is not taken up again.
 */
#include "shell/main_window_settings.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/settings/stored_values.h"
#include "platform/settings_store_utf16.h"

namespace shell {
namespace {

using platform::SettingType;
using platform::SettingValue;

// 260 characters, the terminator included.
constexpr size_t kTextBytes = 520;
constexpr int32_t kTargetFileSizeEntry = 2;

// A value counts only with the Dword type and exactly 4 bytes. The cast through uint32_t keeps the
// bit pattern, so a stored 0xFFFFFFFF becomes -1, the reverse of PutDword.
std::optional<int32_t> ReadDword(const platform::SettingsStore& store, std::string_view name) {
    const platform::SettingLookup lookup = store.Query(name, 4);
    if (!lookup.found() || lookup.value.type != SettingType::Dword ||
        lookup.value.bytes.size() != 4) {
        return std::nullopt;
    }
    return static_cast<int32_t>(
        static_cast<uint32_t>(app::stored_values::NumberOfBytes(lookup.value.bytes)));
}

// A text value: UTF-16LE units up to the first zero unit.
std::optional<std::u16string> ReadString(const platform::SettingsStore& store,
                                         std::string_view name) {
    const platform::SettingLookup lookup = store.Query(name, kTextBytes);
    if (!lookup.found() || lookup.value.type != SettingType::Text) return std::nullopt;
    return app::stored_values::TextOfBytes(lookup.value.bytes);
}

void TakeDword(const platform::SettingsStore& store, std::string_view name, int32_t& field) {
    if (const auto value = ReadDword(store, name)) field = *value;
}

void TakeFlag(const platform::SettingsStore& store, std::string_view name, bool& field) {
    if (const auto value = ReadDword(store, name)) field = *value != 0;
}

void PutDword(platform::SettingsStore& store, std::string_view name, int32_t value) {
    store.Set(name, SettingValue::Dword(static_cast<uint32_t>(value)));
}

}  // namespace

void LoadMainWindowSettings(app::SettingsRecord& record, platform::SettingsStore& store,
                            std::u16string_view overwriteDirText) {
    // A store that cannot be opened leaves the whole record unchanged.
    if (store.Open() == platform::StoreOpenResult::Failed) return;

    // Neither an empty text nor the overwrite text is taken as a folder; the record's LastDir then
    // stays.
    if (const auto dir = ReadString(store, "LastDir");
        dir && !dir->empty() && *dir != overwriteDirText) {
        record.LastDir = platform::settings_text::Utf16ToUtf8Lenient(*dir);
    }
    // A stored 0 is passed over for width and height, unlike in the fields read by TakeDword, so
    // the record's own size stays.
    if (const auto width = ReadDword(store, "width"); width && *width != 0) record.width = *width;
    if (const auto height = ReadDword(store, "height"); height && *height != 0) {
        record.height = *height;
    }
    TakeDword(store, "widthType", record.widthType);
    TakeDword(store, "heightType", record.heightType);
    // Tested after both types are read, since either one can turn the mode on. Nothing here turns
    // it off, so a mode already set in the record stays set.
    if (record.widthType == kTargetFileSizeEntry || record.heightType == kTargetFileSizeEntry) {
        record.targetFileSizeMode = true;
    }
    TakeDword(store, "format", record.format);
    TakeDword(store, "_case", record._case);
    TakeFlag(store, "usePrefix", record.usePrefix);
    TakeFlag(store, "useSuffix", record.useSuffix);
    TakeDword(store, "canvas.width", record.canvasWidth);
    TakeDword(store, "canvas.height", record.canvasHeight);
    TakeFlag(store, "canvas.use", record.useCanvas);
    if (const auto color = ReadDword(store, "bgcolor")) {
        record.canvasColor = static_cast<uint32_t>(*color);
    }
    // An empty stored prefix or suffix does replace the record's, unlike an empty LastDir.
    if (auto prefix = ReadString(store, "prefix")) record.prefix = std::move(*prefix);
    if (auto suffix = ReadString(store, "suffix")) record.suffix = std::move(*suffix);
}

bool SaveMainWindowSettings(app::SettingsRecord& record, platform::SettingsStore& store,
                            std::u16string_view destinationText,
                            std::u16string_view overwriteDirText) {
    // With the overwrite text as destination, the previous folder stays in both record and store
    // and can be offered again after the next load.
    if (destinationText != overwriteDirText) {
        record.LastDir = platform::settings_text::Utf16ToUtf8Lenient(destinationText);
        store.Set("LastDir", SettingValue::String(destinationText));
    }
    PutDword(store, "width", record.width);
    PutDword(store, "height", record.height);
    PutDword(store, "widthType", record.widthType);
    PutDword(store, "heightType", record.heightType);
    PutDword(store, "format", record.format);
    PutDword(store, "_case", record._case);
    PutDword(store, "usePrefix", record.usePrefix ? 1 : 0);
    PutDword(store, "useSuffix", record.useSuffix ? 1 : 0);
    PutDword(store, "canvas.width", record.canvasWidth);
    PutDword(store, "canvas.height", record.canvasHeight);
    PutDword(store, "canvas.use", record.useCanvas ? 1 : 0);
    store.Set("bgcolor", SettingValue::Dword(record.canvasColor));
    store.Set("prefix", SettingValue::String(record.prefix));
    store.Set("suffix", SettingValue::String(record.suffix));
    return store.Save();
}

}  // namespace shell
