// The global operator new and delete of the program, replaced so that a failed allocation can
// log the size it was asked for ("kind=oom bytes=N") before std::bad_alloc is thrown. The line
// is written without the heap; a thread whose allocation fails while it logs one does not log
// again.
#include "app/crash/out_of_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/log/signal_safe_log.h"
#include "platform/signal_safe_text.h"

namespace {

// Until this is set, a failed allocation goes unlogged. InstallCrashHandlers arms it only after
// PrepareSignalSafeLog has run.
std::atomic<bool> armed{false};
// Per thread, so that one thread's logging does not silence a failure in another.
thread_local bool logging = false;

void LogFailedAllocation(std::size_t bytes) {
    if (!armed.load(std::memory_order_relaxed) || logging) return;
    logging = true;
    // On the stack, since the heap has just failed. The text needs at most 15 characters plus 20
    // digits and the terminator, well below 64.
    char buffer[64];
    platform::FixedText details(buffer, sizeof buffer);
    details.Append("kind=oom bytes=").AppendDecimal(bytes);
    app::WriteLogLineFromSignal("crash", details.data());
    logging = false;
}

// Tries until memory is found or no new-handler is left, then logs and returns null; the callers
// turn that into an exception or pass it on.
void* Allocate(std::size_t bytes, std::size_t alignment) {
    // malloc(0) may return null, which would look like a failure here.
    if (bytes == 0) bytes = 1;
    for (;;) {
        void* memory = nullptr;
        // malloc already aligns for std::max_align_t; only stricter alignments need
        // posix_memalign, whose result is reset to null on failure.
        if (alignment <= alignof(std::max_align_t)) {
            memory = std::malloc(bytes);
        } else if (::posix_memalign(&memory, alignment, bytes) != 0) {
            memory = nullptr;
        }
        if (memory != nullptr) return memory;
        std::new_handler handler = std::get_new_handler();
        // With a handler installed the loop goes on until an attempt succeeds, the handler throws
        // or it is uninstalled. A throwing handler skips the log line.
        if (handler == nullptr) break;
        handler();  // may free memory, or throw
    }
    LogFailedAllocation(bytes);
    return nullptr;
}

void* AllocateOrThrow(std::size_t bytes, std::size_t alignment) {
    if (void* memory = Allocate(bytes, alignment)) return memory;
    throw std::bad_alloc();
}

// The new-handler may throw, and an exception leaving a noexcept function would end the program,
// so it becomes null here.
void* AllocateOrNull(std::size_t bytes, std::size_t alignment) noexcept {
    try {
        return Allocate(bytes, alignment);
    } catch (...) {
        return nullptr;
    }
}

// Sends the forms without an alignment argument down the malloc branch.
constexpr std::size_t kPlain = alignof(std::max_align_t);

}  // namespace

namespace app {

void ArmOutOfMemoryLog() { armed.store(true); }

}  // namespace app

void* operator new(std::size_t bytes) { return AllocateOrThrow(bytes, kPlain); }
void* operator new[](std::size_t bytes) { return AllocateOrThrow(bytes, kPlain); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return AllocateOrNull(bytes, kPlain);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return AllocateOrNull(bytes, kPlain);
}
// The compiler picks the align_val_t forms for types aligned more strictly than plain new
// guarantees.
void* operator new(std::size_t bytes, std::align_val_t alignment) {
    return AllocateOrThrow(bytes, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
    return AllocateOrThrow(bytes, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(bytes, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t bytes, std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
    return AllocateOrNull(bytes, static_cast<std::size_t>(alignment));
}

// Every form of delete is the same free, because memory from both malloc and posix_memalign is
// released that way. An allocator change above must therefore change all of these too.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
// The nothrow forms run when a constructor throws after a nothrow new.
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
