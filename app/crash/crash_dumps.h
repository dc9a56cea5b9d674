#pragma once

#include <filesystem>
#include <vector>

#include "platform/signal_safe_text.h"

namespace app {

// The dump files in the log folder. Only this user's own regular files named exactly
// "crash-YYYYMMDD-HHMMSS.dmp" or, for a further dump of the same second,
// "crash-YYYYMMDD-HHMMSS-N.dmp" count: folders, symbolic links, half-written ".part" files and
// any other name are never offered, read or deleted.

// Full paths, newest modification time first.
std::vector<std::filesystem::path> ListCrashDumps();
// The first of ListCrashDumps, or an empty path.
std::filesystem::path GetNewestCrashDump();
bool HasCrashDump();
// Deletes the listed dumps and this user's stale "crash-YYYYMMDD-HHMMSS.dmp.<pid>.part" (and
// older "crash-YYYYMMDD-HHMMSS.dmp.part") files; failures are ignored.
void DeleteCrashDumps();

// The numbers a further dump of the same second takes: 2 for the second one, up to this.
inline constexpr unsigned kMaxCrashDumpsPerSecond = 99;

// True for "crash-" + 8 digits + "-" + 6 digits + ".dmp", and for the same with "-N" before
// ".dmp" where N is 2 to kMaxCrashDumpsPerSecond, and nothing else.
bool IsCrashDumpName(const char* name);
// Appends "crash-YYYYMMDD-HHMMSS.dmp" for the local time, or with "-<number>" before ".dmp" when
// number is above 1. Signal-safe.
void AppendCrashDumpName(const platform::CivilTime& localTime, unsigned number,
                         platform::FixedText& out);

// The seconds since the epoch that a dump is named after. Signal-safe.
int64_t CrashDumpClockSeconds();
// Replaces that clock; null restores the system's.
void SetCrashDumpClockForTesting(int64_t (*clock)());

}  // namespace app
