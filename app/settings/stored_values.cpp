#include "app/settings/stored_values.h"

namespace app::stored_values {
namespace {

using platform::SettingType;

// The UTF-16LE units of the bytes up to the first zero unit (an odd last byte is not used).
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

// The little-endian number of at most 8 bytes.
uint64_t NumberOfBytes(std::string_view bytes) {
    uint64_t number = 0;
    for (size_t i = bytes.size(); i-- > 0;) {
        number = (number << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return number;
}

}  // namespace

std::optional<std::u16string> ReadText(const platform::SettingsStore& store, std::string_view name,
                                       size_t maxBytes, Strictness strictness) {
    const platform::SettingLookup lookup = store.Query(name, maxBytes);
    if (!lookup.found()) return std::nullopt;
    if (strictness == Strictness::Strict && lookup.value.type != SettingType::Text) {
        return std::nullopt;
    }
    return TextOfBytes(lookup.value.bytes);
}

std::optional<uint64_t> ReadNumber(const platform::SettingsStore& store, std::string_view name,
                                   size_t maxBytes, Strictness strictness) {
    if (strictness == Strictness::Strict) {
        const platform::SettingLookup lookup = store.Query(name, maxBytes);
        const SettingType type = maxBytes == 8 ? SettingType::Qword : SettingType::Dword;
        if (!lookup.found() || lookup.value.type != type || lookup.value.bytes.size() != maxBytes) {
            return std::nullopt;
        }
        return NumberOfBytes(lookup.value.bytes);
    }
    const std::optional<std::string> bytes = ReadBytes(store, name, maxBytes);
    if (!bytes) return std::nullopt;
    return NumberOfBytes(*bytes);
}

std::optional<std::string> ReadBytes(const platform::SettingsStore& store, std::string_view name,
                                     size_t maxBytes) {
    platform::SettingLookup lookup = store.Query(name, maxBytes);
    if (!lookup.found() || lookup.value.bytes.empty()) return std::nullopt;
    return std::move(lookup.value.bytes);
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
