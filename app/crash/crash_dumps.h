#pragma once

#include <filesystem>
#include <vector>

#include "platform/signal_safe_text.h"

namespace app {

// The dump files in the log folder. Only this user's own regular files named exactly
// "crash-YYYYMMDD-HHMMSS.dmp" count: folders, symbolic links, half-written ".part" files and any
// other name are never offered, read or deleted.

// Full paths, newest modification time first.
std::vector<std::filesystem::path> ListCrashDumps();
// The first of ListCrashDumps, or an empty path.
std::filesystem::path GetNewestCrashDump();
bool HasCrashDump();
// Deletes the listed dumps and this user's stale "crash-YYYYMMDD-HHMMSS.dmp.<pid>.part" (and
// older "crash-YYYYMMDD-HHMMSS.dmp.part") files; failures are ignored.
void DeleteCrashDumps();

// True for "crash-" + 8 digits + "-" + 6 digits + ".dmp" and nothing else.
bool IsCrashDumpName(const char* name);
// Appends "crash-YYYYMMDD-HHMMSS.dmp" for the local time. Signal-safe.
void AppendCrashDumpName(const platform::CivilTime& localTime, platform::FixedText& out);

}  // namespace app
