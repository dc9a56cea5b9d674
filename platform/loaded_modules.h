#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/signal_safe_text.h"

namespace platform {

// One loaded ELF object: where it lies, its file and its GNU build id.
struct LoadedModule {
    uint64_t base;  // the address of its lowest loaded segment
    uint64_t size;  // up to the end of its highest loaded segment
    const char* path;
    uint8_t buildId[64];
    uint32_t buildIdSize;
};

// The loaded objects of the process, taken at one moment into fixed storage, so that a signal
// handler can look addresses up later without allocating or locking.
class ModuleSnapshot {
public:
    static constexpr size_t kMaxModules = 512;
    static constexpr size_t kPathPool = 128 * 1024;

    // Takes the snapshot (not signal-safe: it walks the loader's list). True when it holds the
    // program itself.
    bool Capture();

    size_t size() const { return count_; }
    const LoadedModule& operator[](size_t index) const { return modules_[index]; }
    // The module holding the address, or null. Signal-safe.
    const LoadedModule* Find(uint64_t address) const;
    // "<file name>+0x<offset in lower-case hex>" for an address inside a module, else
    // "0x<address in 16 upper-case hex digits>". Signal-safe.
    void Describe(uint64_t address, FixedText& out) const;

private:
    friend struct ModuleSnapshotBuilder;
    LoadedModule modules_[kMaxModules];
    size_t count_ = 0;
    char paths_[kPathPool];
    size_t pathsUsed_ = 0;
};

}  // namespace platform
