#pragma once

#include <string>
#include <string_view>

#include "app/log/log_testing.h"

namespace app {

// The pieces of one log line, without any file access.

// The most UTF-16 units the details of LogEvent keep.
inline constexpr size_t kLogEventDetailUnits = 1023;
// A log file larger than this is moved to its ".1" generation before the next line.
inline constexpr unsigned long long kLogRotationBytes = 1048576;

// "YYYY-MM-DD HH:MM:SS | <product> <version> | <tag> | <details>" and a line feed. Control
// characters of tag and details become blanks, so a line is always exactly one line.
std::string FormatLogLine(const LogTime& time, std::string_view product, std::string_view version,
                          std::string_view tag, std::string_view details);

// The longest prefix of the UTF-8 text that counts at most maxUnits UTF-16 units, never cutting a
// character (so never half of a surrogate pair). An ill-formed byte counts as one unit.
std::string_view CutToUtf16Units(std::string_view text, size_t maxUnits);

// The program file's name without folder and extension: the text behind the last '/', cut before
// its last dot unless that dot is its first character.
std::string ProductNameFromProgramFile(std::string_view programFile);

}  // namespace app
