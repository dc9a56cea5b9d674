#pragma once

#include "platform/minidump_writer.h"

namespace app {

// Writing the dump files, internal to app/crash. Everything here is async-signal-safe once
// PrepareCrashDumps has run.

// Takes the module list and the machine facts and starts the dump writer thread.
void PrepareCrashDumps();

// Writes crash-YYYYMMDD-HHMMSS.dmp (local time) into the log folder: first as a new
// "<name>.<pid>.part", renamed when complete, removed when not. A file already there under the
// final name is never replaced; the dump then takes crash-YYYYMMDD-HHMMSS-2.dmp, -3 and so on,
// and counts as failed when all of those are taken too. The writing happens on the dump
// writer thread, which the caller waits for at most 30 seconds; without that thread (or on it) the
// caller writes inline. True when the dump file is complete.
bool WriteCrashDump(const platform::MinidumpCrash& crash);

// The module list taken at preparation, for naming code addresses in the crash line.
const platform::ModuleSnapshot& CrashModules();

}  // namespace app
