#pragma once

// Readers of stored values that take a value by its size limit whatever its stored type, as a
// registry read into a buffer of that size would.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace app::stored_values {

// The text of a value of at most maxBytes bytes, up to its first zero unit (an odd last byte is
// not used); nullopt when the value is absent or larger.
std::optional<std::u16string> ReadText(const platform::SettingsStore& store, std::string_view name,
                                       size_t maxBytes);
// A number of at most 4 (8) bytes, little-endian, zero-extended when shorter; nullopt when the
// value is absent, empty or larger.
std::optional<uint32_t> ReadNumber32(const platform::SettingsStore& store, std::string_view name);
std::optional<uint64_t> ReadNumber64(const platform::SettingsStore& store, std::string_view name);
// The bytes of a value of 1 to maxBytes bytes; nullopt when it is absent, empty or larger.
std::optional<std::string> ReadBytes(const platform::SettingsStore& store, std::string_view name,
                                     size_t maxBytes);

// The decoding the readers share, for callers that check a value's type or size themselves.
// The UTF-16LE units of the bytes up to the first zero unit (an odd last byte is not used).
std::u16string TextOfBytes(std::string_view bytes);
// The little-endian number of at most 8 bytes.
uint64_t NumberOfBytes(std::string_view bytes);

// Little-endian bytes of a number.
std::string LittleEndian64(uint64_t number);

// The text cut to at most maxUnits UTF-16 units, never inside a surrogate pair.
std::u16string CutToUnits(std::u16string text, size_t maxUnits);

}  // namespace app::stored_values
