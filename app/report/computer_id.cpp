/*
 * Chooses the computer id from three sources in order: the machine-derived id, the id stored in
 * the settings, then a new random one. The random id is put into the settings so that later calls
 * find it as the stored one.
 */
#include "app/report/computer_id.h"

#include <systemd/sd-id128.h>

#include "app/settings/settings_store_instance.h"
#include "app/settings/stored_values.h"
#include "platform/secure_random.h"

namespace app {
namespace {

// This program's key for the machine id (sd_id128_get_machine_app_specific): a public constant
// that keeps our id from matching any other program's.
constexpr sd_id128_t kAppKey =
    SD_ID128_MAKE(b2, 77, e1, b7, cc, 2b, 42, 77, bb, 7c, 9c, 6c, 44, a5, a5, eb);
// The longest valid id has 64 UTF-16 units; with one more unit that makes 130 bytes.
constexpr size_t kMaxIdBytes = 2 * (64 + 1);

std::optional<std::string> StoredId(const platform::SettingsStore& store) {
    const std::optional<std::u16string> text = stored_values::ReadText(store, "hid", kMaxIdBytes);
    if (!text) return std::nullopt;
    std::string id;
    for (char16_t unit : *text) {
        // Must precede the narrowing: 0x0141 would otherwise lose its high byte and pass as "A".
        if (unit > 0x7F) return std::nullopt;
        id.push_back(static_cast<char>(unit));
    }
    if (!IsValidComputerId(id)) return std::nullopt;
    return id;
}

}  // namespace

std::string FormatId128(const unsigned char (&bytes)[16]) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < 16; ++i) {
        // The dashes split the bytes into groups of 4, 2, 2, 2 and 6, giving 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

// Spelled-out ranges keep the answer independent of the C locale.
bool IsValidComputerId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> ReadMachineAppId() {
    sd_id128_t id;
    if (sd_id128_get_machine_app_specific(kAppKey, &id) != 0) return std::nullopt;
    return FormatId128(id.bytes);
}

std::string GetComputerId(platform::SettingsStore& store,
                          const std::optional<std::string>& machineAppId) {
    // With a usable machine id the settings are not even opened.
    if (machineAppId && IsValidComputerId(*machineAppId)) return *machineAppId;
    // After a failed open the random id is neither looked up nor stored, so it holds for this call
    // only.
    const bool opened = store.Open() != platform::StoreOpenResult::Failed;
    if (opened) {
        if (auto stored = StoredId(store)) return *stored;
    }
    unsigned char bytes[16];
    // The "0" is not stored, so a later call can still create a real id.
    if (!platform::FillSecureRandom(bytes, sizeof bytes)) return "0";
    // A random (version 4) id, so it reads like any other.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to 10, the UUID variant: 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    const std::string id = FormatId128(bytes);
    if (opened) {
        // Widening char by char is enough because FormatId128 yields only ASCII.
        store.Set("hid", platform::SettingValue::String(std::u16string(id.begin(), id.end())));
        store.Save();
    }
    return id;
}

std::string GetComputerId() { return GetComputerId(GetSettingsStore(), ReadMachineAppId()); }

}  // namespace app
