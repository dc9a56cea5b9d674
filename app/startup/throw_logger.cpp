#include "app/startup/throw_logger.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <typeinfo>

#include "app/log/app_log.h"

extern "C" char __executable_start;  // the GNU linkers' start of the executable's image

namespace app {
namespace {

std::atomic<bool> installed{false};
std::atomic<bool> logged{false};

void LogFirstThrow() {
    if (!installed.load(std::memory_order_acquire)) return;
    if (logged.exchange(true)) return;
    void* addresses[kThrowLogFrames];
    const int count = backtrace(addresses, kThrowLogFrames);
    uintptr_t frames[kThrowLogFrames];
    for (int i = 0; i < count; ++i) frames[i] = reinterpret_cast<uintptr_t>(addresses[i]);
    const std::string details = FormatThrowDetails(
        reinterpret_cast<uintptr_t>(&__executable_start),
        std::span<const uintptr_t>(frames, count > 0 ? static_cast<size_t>(count) : 0));
    WriteLogLine("ui.throw", details.c_str());
}

}  // namespace

void InstallThrowLogger() {
    // The first backtrace loads the unwinder; do it now, not inside a throw of a failed
    // allocation.
    void* warmUp[1];
    backtrace(warmUp, 1);
    installed.store(true, std::memory_order_release);
}

std::string FormatThrowDetails(uintptr_t base, std::span<const uintptr_t> frames) {
    char piece[64];
    std::snprintf(piece, sizeof piece, "base=0x%016" PRIXPTR " frames=%zu ", base, frames.size());
    std::string text = piece;
    for (const uintptr_t frame : frames) {
        if (frame >= base && frame - base < kThrowLogModuleSpan) {
            std::snprintf(piece, sizeof piece, "+%" PRIXPTR " ", frame - base);
        } else {
            std::snprintf(piece, sizeof piece, "[0x%016" PRIXPTR "] ", frame);
        }
        text += piece;
    }
    return text;
}

}  // namespace app

// Every throw of the program's own code goes through here on its way to the run time's
// __cxa_throw, which does the throwing.
extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type,
                                         void (*destructor)(void*)) {
    using Throw = void (*)(void*, std::type_info*, void (*)(void*));
    static const Throw realThrow = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    app::LogFirstThrow();
    realThrow(object, type, destructor);
    __builtin_unreachable();
}
