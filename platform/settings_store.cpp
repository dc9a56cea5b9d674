/*
 * Builds typed setting values as byte strings and keeps them in an in-memory store. Set places a
 * value in a pending map, Save moves pending values over the saved ones, and Query looks at
 * pending first, so a session sees its own changes before they are saved.
 */
#include "platform/settings_store.h"

namespace platform {

// Low byte first, then two zero bytes as terminator: u"A" is stored as 41 00 00 00.
SettingValue SettingValue::String(std::u16string_view text) {
    SettingValue value{SettingType::Text, {}};
    value.bytes.reserve(text.size() * 2 + 2);
    for (char16_t unit : text) {
        value.bytes.push_back(static_cast<char>(unit & 0xFF));
        value.bytes.push_back(static_cast<char>(unit >> 8));
    }
    value.bytes.append(2, '\0');
    return value;
}

SettingValue SettingValue::TextBytes(std::string_view bytes) {
    return {SettingType::Text, std::string(bytes), true};
}

SettingValue SettingValue::Dword(uint32_t number) {
    SettingValue value{SettingType::Dword, {}};
    // Little-endian whatever the machine's byte order: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) value.bytes.push_back(static_cast<char>(number >> (8 * i)));
    return value;
}

SettingValue SettingValue::Qword(uint64_t number) {
    SettingValue value{SettingType::Qword, {}};
    for (int i = 0; i < 8; ++i) value.bytes.push_back(static_cast<char>(number >> (8 * i)));
    return value;
}

SettingValue SettingValue::Binary(std::string_view bytes) {
    return {SettingType::Binary, std::string(bytes)};
}

bool IsStorableSetting(std::string_view name, const SettingValue& value) {
    if (name.empty() || !IsValidSettingName(name)) return false;
    if (value.type == SettingType::Dword) return value.bytes.size() == 4;
    if (value.type == SettingType::Qword) return value.bytes.size() == 8;
    return true;
}

SettingLookup LookUpSetting(const std::map<std::string, SettingValue, std::less<>>& values,
                            std::string_view name, size_t maxBytes) {
    SettingLookup lookup;
    const auto found = values.find(name);
    if (found == values.end()) return lookup;
    lookup.storedSize = found->second.bytes.size();
    // A value of exactly maxBytes still fits. A larger one reports its size but not its contents.
    if (lookup.storedSize > maxBytes) {
        lookup.status = SettingLookup::Status::TooLarge;
        return lookup;
    }
    lookup.status = SettingLookup::Status::Found;
    lookup.value = found->second;
    return lookup;
}

StoreOpenResult MemorySettingsStore::Open() {
    ++openCount;
    if (failOpen) return StoreOpenResult::Failed;
    if (exists_) return StoreOpenResult::Opened;
    exists_ = true;
    return StoreOpenResult::Created;
}

SettingLookup MemorySettingsStore::Query(std::string_view name, size_t maxBytes) const {
    // A pending value hides the saved one even when it is too large for the caller: 10 pending
    // bytes with a limit of 4 give TooLarge, not the older value.
    if (pending_.find(name) != pending_.end()) return LookUpSetting(pending_, name, maxBytes);
    return LookUpSetting(saved_, name, maxBytes);
}

void MemorySettingsStore::Set(std::string_view name, SettingValue value) {
    if (!IsStorableSetting(name, value)) return;
    pending_.insert_or_assign(std::string(name), std::move(value));
}

bool MemorySettingsStore::Save() {
    ++saveCount;
    // A refused save keeps the pending values, so a later Save can still store them.
    if (failSave) return false;
    for (auto& [name, value] : pending_) saved_.insert_or_assign(name, std::move(value));
    pending_.clear();
    exists_ = true;
    return true;
}

// Skips the IsStorableSetting check, so values of a wrong size can be placed here and read back.
void MemorySettingsStore::Store(std::string_view name, SettingValue value) {
    saved_.insert_or_assign(std::string(name), std::move(value));
    exists_ = true;
}

}  // namespace platform
