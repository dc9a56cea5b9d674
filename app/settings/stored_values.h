#pragma once

// The reader of stored values, in its two strictnesses: a lenient read takes a value by its size
// limit whatever its stored type, as a registry read into a buffer of that size would; a strict
// read takes only a value of its own type.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace app::stored_values {

enum class Strictness : uint8_t {
    Lenient,  // any stored type, taken by its size
    Strict,   // a number stored as a number of that size, a text stored as a text
};

// The text of a value of at most maxBytes bytes, up to its first zero unit (an odd last byte is
// not used); nullopt when the value is absent, larger or (strict) not a text.
std::optional<std::u16string> ReadText(const platform::SettingsStore& store, std::string_view name,
                                       size_t maxBytes,
                                       Strictness strictness = Strictness::Lenient);
// A number of at most maxBytes (4 or 8) bytes, little-endian, zero-extended when shorter; nullopt
// when the value is absent, empty or larger, and (strict) when it is not stored as a number of
// exactly maxBytes bytes.
std::optional<uint64_t> ReadNumber(const platform::SettingsStore& store, std::string_view name,
                                   size_t maxBytes, Strictness strictness = Strictness::Lenient);
// The bytes of a value of 1 to maxBytes bytes; nullopt when it is absent, empty or larger.
std::optional<std::string> ReadBytes(const platform::SettingsStore& store, std::string_view name,
                                     size_t maxBytes);

// Little-endian bytes of a number.
std::string LittleEndian64(uint64_t number);

// The text cut to at most maxUnits UTF-16 units, never inside a surrogate pair.
std::u16string CutToUnits(std::u16string text, size_t maxUnits);

}  // namespace app::stored_values
