#pragma once

// The text form of the settings file: a first line "POSTREL SETTINGS 1", then one value a line,
// in UTF-8:
//   "name"="text"                  a text value whose bytes are a clean terminated string
//   "name"=hex(1):03,00,41,00      any other text-typed value, and one given as raw bytes
//   "name"=dword:0000000a          a 32-bit number
//   "name"=qword:000000000000000a  a 64-bit number
//   "name"=hex:01,ff               binary bytes
// Inside quotes a backslash and a double quote are written \\ and \".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

namespace platform {

inline constexpr std::string_view kSettingsFileHeader = "POSTREL SETTINGS 1";
// A settings file above this size is not read; the program's own values fill a few kilobytes.
inline constexpr size_t kMaxSettingsFileBytes = 4 * 1024 * 1024;

struct ParsedSettingsFile {
    bool headerFound = false;            // false: the text is no settings file at all
    SettingValues values;                // a name given twice keeps its last value
    std::vector<size_t> malformedLines;  // numbers (from 1) of the lines that were skipped
};

ParsedSettingsFile ParseSettingsFile(std::string_view text);
// The file text for the values, in name order. Values under invalid names are left out.
std::string FormatSettingsFile(const SettingValues& values);

}  // namespace platform
