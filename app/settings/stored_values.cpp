#include "app/settings/stored_values.h"

namespace app::stored_values {
namespace {

std::optional<uint64_t> ReadNumber(const platform::SettingsStore& store, std::string_view name,
                                   size_t maxBytes) {
    const auto bytes = ReadBytes(store, name, maxBytes);
    if (!bytes) return std::nullopt;
    return NumberOfBytes(*bytes);
}

}  // namespace

std::u16string TextOfBytes(std::string_view bytes) {
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

uint64_t NumberOfBytes(std::string_view bytes) {
    uint64_t number = 0;
    for (size_t i = bytes.size(); i-- > 0;) {
        number = (number << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return number;
}

std::optional<std::u16string> ReadText(const platform::SettingsStore& store, std::string_view name,
                                       size_t maxBytes) {
    const platform::SettingLookup lookup = store.Query(name, maxBytes);
    if (!lookup.found()) return std::nullopt;
    return TextOfBytes(lookup.value.bytes);
}

std::optional<std::string> ReadBytes(const platform::SettingsStore& store, std::string_view name,
                                     size_t maxBytes) {
    platform::SettingLookup lookup = store.Query(name, maxBytes);
    if (!lookup.found() || lookup.value.bytes.empty()) return std::nullopt;
    return std::move(lookup.value.bytes);
}

std::optional<uint32_t> ReadNumber32(const platform::SettingsStore& store, std::string_view name) {
    const auto number = ReadNumber(store, name, 4);
    if (!number) return std::nullopt;
    return static_cast<uint32_t>(*number);
}

std::optional<uint64_t> ReadNumber64(const platform::SettingsStore& store, std::string_view name) {
    return ReadNumber(store, name, 8);
}

std::string LittleEndian64(uint64_t number) {
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(number >> (8 * i)));
    return bytes;
}

std::u16string CutToUnits(std::u16string text, size_t maxUnits) {
    if (text.size() <= maxUnits) return text;
    size_t cut = maxUnits;
    if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
    text.resize(cut);
    return text;
}

}  // namespace app::stored_values
