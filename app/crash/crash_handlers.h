#pragma once

#include <string>

namespace app {

// The program's last line of defence: hooks that log a "crash" line and write a minidump beside
// the log before the process ends.
//
// Fault signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE) write the dump and the line
// "code=0x<signal> at=<place> dump=yes|failed", then the process dies of its signal. abort,
// std::terminate and a pure virtual call write their "kind=..." line and a dump and end with exit
// code 3. A failed allocation logs "kind=oom bytes=N" and throws std::bad_alloc, without a dump.

// Runs once per process, first in start-up: fixes the log path, takes the module list, starts the
// dump writer thread and installs the hooks, then runs InstallThreadCrashHooks for the calling
// thread.
void InstallCrashHandlers();

// Run first by every thread the program starts: gives the thread its alternate signal stack, so
// the hooks still run after it overflows its stack.
void InstallThreadCrashHooks();

// Writes a dump of the calling thread as it is now; true when a dump file was written completely.
bool WriteCrashDumpHere();
// The path of the last dump this process wrote completely, or "".
std::string GetLastCrashDumpPath();

// "<module file name>+0x<offset>" for a code address inside a loaded module, else
// "0x<16 upper-case hex digits>".
std::string DescribeCodeAddress(const void* address);

}  // namespace app
