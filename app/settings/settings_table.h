#pragma once

// The one table of the settings file: every value of the settings record that the file keeps,
// with its name, the record's field, the stored type, how strictly a stored value is taken and
// its limits. Loading and saving run over it, one part at a time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/settings/settings_record.h"
#include "app/settings/stored_values.h"
#include "platform/settings_store.h"

namespace app {

enum class SettingsPart : uint8_t {
    General,     // the program's own values and what the installer leaves
    Mail,        // the mail conversion options and the program's path
    MainWindow,  // the main window's values, read when the window is made
};

// The form of a value in the file.
enum class StoredAs : uint8_t {
    Dword,   // a 32-bit number
    Binary,  // bytes; a 64-bit field as 8 little-endian bytes
    Text,    // a text with its terminator
    // 4 text-typed bytes: the look value and the three that follow it in the look sequence
    // (darkTheme, darkToobar, colorTheme, 0, the two bytes of themeName's first unit), the form
    // earlier releases wrote.
    LookBytes,
};

// Which stored values a field takes, beyond type and size.
enum class TakeRule : uint8_t {
    AsStored,
    NotZero,        // a stored 0 leaves the field
    NotEmpty,       // an empty text leaves the field; a longer one is cut to `limit` units
    AtMost,         // a number above `limit` reads as 0
    OnlyOneIsTrue,  // a flag is on for a stored 1 only (else for any number but 0)
    Installer,      // the installer's: read only; a missing or oversized text empties the field
    Destination,    // LastDir: not empty, never the next-to-source entry (SettingsContext)
    ProgramPath,    // "path": written only, from SettingsContext::programPath
};

// The field of the record a value fills (none for "path").
using SettingField =
    std::variant<std::monostate, bool SettingsRecord::*, uint8_t SettingsRecord::*,
                 int32_t SettingsRecord::*, uint32_t SettingsRecord::*, int64_t SettingsRecord::*,
                 std::u16string SettingsRecord::*, std::filesystem::path SettingsRecord::*,
                 std::array<uint8_t, kBlockedPromosBytes> SettingsRecord::*>;

struct SettingRow {
    std::string_view name;
    SettingsPart part;
    SettingField field;
    StoredAs type;
    stored_values::Strictness strictness;
    size_t maxBytes;  // the largest stored value taken
    TakeRule take = TakeRule::AsStored;
    // AtMost: the largest number taken; NotEmpty: the UTF-16 units kept (0: all); LookBytes:
    // where the value stands in the look sequence.
    uint32_t limit = 0;
    bool negativeWrittenAsZero = false;
};

// The rows, in the order the values are read and written.
std::span<const SettingRow> SettingsTable();

// What some rows need besides the record.
struct SettingsContext {
    std::filesystem::path programPath;
    // The destination entry that stands for "next to the source file": never taken as LastDir.
    std::u16string_view nextToSourceText;
    // The destination is that entry: LastDir is not written (the stored one stays).
    bool destinationNextToSource = false;
};

// Takes the part's stored values into the record, each by its row; a value its row does not
// take leaves the field as it is (an installer text empty).
void ReadSettingsPart(SettingsRecord& record, const platform::SettingsStore& store,
                      SettingsPart part, const SettingsContext& context = {});
// Sets the part's written values in the store from the record; the caller saves the store.
void WriteSettingsPart(const SettingsRecord& record, platform::SettingsStore& store,
                       SettingsPart part, const SettingsContext& context = {});

}  // namespace app
