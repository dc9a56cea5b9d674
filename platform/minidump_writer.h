#pragma once

#include <sys/types.h>
#include <ucontext.h>

#include <cstdint>

#include "platform/loaded_modules.h"

namespace platform {

// Facts about the machine for a dump, taken once before any crash.
struct MinidumpSystem {
    char description[512];  // "Linux <release> <version> <machine>"
    uint32_t majorVersion;
    uint32_t minorVersion;
    uint32_t buildNumber;
    uint32_t processors;
};
void CaptureMinidumpSystem(MinidumpSystem& system);

// What the dump records of the failure.
struct MinidumpCrash {
    uint32_t signal;  // the signal number, the dump's exception code
    int32_t signalCode;
    uint64_t faultAddress;
    pid_t threadId;             // the failing thread
    const ucontext_t* context;  // its registers
};

// Writes a minidump in the layout Breakpad writes on Linux: header and stream directory, system
// info, misc info (the process id), the exception stream with the signal and the registers, the
// failing thread with up to kMaxStackBytes of its stack from the stack pointer up, the memory list
// of that stack, and the module list with the build ids (Breakpad's ELF CodeView records).
// Async-signal-safe: no allocation, no locks, only open/read/write/close. It uses static buffers,
// so only one call may run at a time. False when a write failed.
bool WriteMinidump(int fd, const MinidumpCrash& crash, const ModuleSnapshot& modules,
                   const MinidumpSystem& system);

inline constexpr uint64_t kMaxStackBytes = 256 * 1024;

}  // namespace platform
