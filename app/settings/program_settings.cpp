#include "app/settings/program_settings.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "app/settings/language_choice.h"
#include "app/settings/stored_values.h"

namespace app {
namespace {

using platform::SettingValue;
using stored_values::ReadBytes;
using stored_values::ReadNumber32;
using stored_values::ReadNumber64;
using stored_values::ReadText;

// 49 characters and the terminator.
constexpr size_t kShortTextBytes = 100;
constexpr size_t kCampaignTextBytes = 1280;

void ReadInstallerText(const platform::SettingsStore& store, std::string_view name, size_t limit,
                       std::u16string& field) {
    field = ReadText(store, name, limit).value_or(std::u16string());
}

// The first byte of a value of at most 4 bytes.
void ReadThemeByte(const platform::SettingsStore& store, std::string_view name, uint8_t& field) {
    if (const auto bytes = ReadBytes(store, name, 4)) field = static_cast<uint8_t>((*bytes)[0]);
}

std::string Bytes(std::initializer_list<uint8_t> bytes) {
    std::string out;
    for (uint8_t byte : bytes) out.push_back(static_cast<char>(byte));
    return out;
}

}  // namespace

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

platform::StoreOpenResult ReadProgramSettings(SettingsRecord& record,
                                              platform::SettingsStore& store,
                                              const LocaleFacts& facts) {
    const platform::StoreOpenResult opened = store.Open();
    if (opened == platform::StoreOpenResult::Failed) return opened;

    if (auto locale = ReadText(store, "Locale", kShortTextBytes))
        record.Locale = std::move(*locale);
    ReadInstallerText(store, "partnerCode", kShortTextBytes, record.partnerCode);
    ReadInstallerText(store, "partnerCompaignInfo", kCampaignTextBytes, record.partnerCompaignInfo);
    ReadInstallerText(store, "partnerName", kShortTextBytes, record.partnerName);
    ReadInstallerText(store, "programShort", kShortTextBytes, record.programShort);
    ReadInstallerText(store, "innolan", kShortTextBytes, record.innolan);
    if (const auto id = ReadNumber32(store, "partnerId"))
        record.partnerId = static_cast<int32_t>(*id);
    if (const auto off = ReadNumber32(store, "partnerOff")) {
        record.partnerOff = static_cast<int32_t>(*off);
    }
    if (const auto value = ReadNumber32(store, "disableUpdates"))
        record.disableUpdates = *value == 1;
    if (const auto value = ReadNumber32(store, "onceMajorUpdate")) {
        record.onceMajorUpdate = *value == 1;
    }
    if (const auto value = ReadNumber64(store, "lastUpdate")) {
        record.lastUpdate = static_cast<int64_t>(*value);
    }
    if (const auto promos = ReadBytes(store, "blockedPromos", kBlockedPromosBytes)) {
        std::copy(promos->begin(), promos->end(), record.blockedPromos.begin());
    }
    ReadThemeByte(store, "colorTheme", record.colorTheme);
    ReadThemeByte(store, "darkTheme", record.darkTheme);
    ReadThemeByte(store, "darkToobar", record.darkToobar);
    if (const auto value = ReadNumber32(store, "disableAI")) {
        record.disableAI = static_cast<uint8_t>(*value & 0xFF);
    }
    if (auto name = ReadText(store, "themeName", kShortTextBytes))
        record.themeName = std::move(*name);

    if (opened == platform::StoreOpenResult::Created) GuessLanguage(record, store, facts);
    return opened;
}

void WriteProgramSettings(const SettingsRecord& record, platform::SettingsStore& store) {
    const char16_t firstOfTheme = record.themeName.empty() ? u'\0' : record.themeName[0];
    const auto themeLow = static_cast<uint8_t>(firstOfTheme & 0xFF);
    const auto themeHigh = static_cast<uint8_t>(firstOfTheme >> 8);

    store.Set("Locale", SettingValue::String(record.Locale));
    store.Set("disableUpdates", SettingValue::Dword(record.disableUpdates ? 1 : 0));
    store.Set("onceMajorUpdate", SettingValue::Dword(record.onceMajorUpdate ? 1 : 0));
    store.Set("lastUpdate", SettingValue::Binary(stored_values::LittleEndian64(
                                static_cast<uint64_t>(record.lastUpdate))));
    store.Set("blockedPromos", SettingValue::Binary(std::string(record.blockedPromos.begin(),
                                                                record.blockedPromos.end())));
    // The three look values keep the text type of earlier releases with 4 bytes of data each.
    store.Set("colorTheme",
              SettingValue::TextBytes(Bytes({record.colorTheme, 0, themeLow, themeHigh})));
    store.Set("darkTheme", SettingValue::TextBytes(
                               Bytes({record.darkTheme, record.darkToobar, record.colorTheme, 0})));
    store.Set("darkToobar",
              SettingValue::TextBytes(Bytes({record.darkToobar, record.colorTheme, 0, themeLow})));
    store.Set("disableAI", SettingValue::Dword(record.disableAI));
    store.Set("themeName", SettingValue::String(record.themeName));
}

}  // namespace app
