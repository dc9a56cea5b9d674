#include "app/crash/crash_handlers.h"

#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <exception>
#include <memory>

#include "app/crash/crash_dump_file.h"
#include "app/crash/out_of_memory.h"
#include "app/log/signal_safe_log.h"
#include "platform/alternate_signal_stack.h"
#include "platform/signal_safe_text.h"

namespace app {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr int kRunTimeHookExitCode = 3;

struct sigaction previousActions[NSIG];
std::atomic<pid_t> crashingThread{0};

// Lets one thread handle the crash. Another thread that fails meanwhile waits for the process
// to end; the same thread failing again inside the handling dies at once of its signal.
bool ClaimCrash(int signal) {
    pid_t expected = 0;
    const pid_t self = ::gettid();
    if (crashingThread.compare_exchange_strong(expected, self)) return true;
    if (expected == self) {
        if (signal != 0) {
            ::signal(signal, SIG_DFL);
            ::raise(signal);
        }
        ::_exit(kRunTimeHookExitCode);
    }
    for (;;) ::pause();
}

uint64_t InstructionPointer(const ucontext_t* context) {
    if (context == nullptr) return 0;
#if defined(__x86_64__)
    return static_cast<uint64_t>(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return context->uc_mcontext.pc;
#else
    return 0;
#endif
}

// The run-time hooks: their line first, then a dump of the calling thread, then exit code 3.
[[noreturn]] void EndByRunTimeHook(const char* details, int signal, const ucontext_t* context) {
    ClaimCrash(signal);
    WriteLogLineFromSignal("crash", details);
    // The parameter is left as it is across getcontext, which the compiler treats like setjmp.
    ucontext_t here;
    const bool captured = context == nullptr && ::getcontext(&here) == 0;
    platform::MinidumpCrash crash{SIGABRT, 0, 0, ::gettid(), captured ? &here : context};
    WriteCrashDump(crash);
    ::_exit(kRunTimeHookExitCode);
}

void OnFaultSignal(int signal, siginfo_t* info, void* rawContext) {
    const int savedErrno = errno;
    ClaimCrash(signal);
    const auto* context = static_cast<const ucontext_t*>(rawContext);
    platform::MinidumpCrash crash{static_cast<uint32_t>(signal), info->si_code,
                                  reinterpret_cast<uint64_t>(info->si_addr), ::gettid(), context};
    const bool dumped = WriteCrashDump(crash);

    char buffer[4200];
    platform::FixedText details(buffer, sizeof buffer);
    details.Append("code=0x").AppendHex(static_cast<uint64_t>(signal), 8, true).Append(" at=");
    CrashModules().Describe(InstructionPointer(context), details);
    details.Append(" dump=").Append(dumped ? "yes" : "failed");
    WriteLogLineFromSignal("crash", details.data());

    // Hand the signal to what was there before us (for a default action: die of it, so the exit
    // status shows the signal). A fault re-raised this way is delivered when we return.
    struct sigaction previous = previousActions[signal];
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) {
        previous.sa_handler = SIG_DFL;
    }
    ::sigaction(signal, &previous, nullptr);
    crashingThread.store(0);
    ::raise(signal);
    errno = savedErrno;
}

void OnAbortSignal(int signal, siginfo_t*, void* rawContext) {
    EndByRunTimeHook("kind=abort", signal, static_cast<const ucontext_t*>(rawContext));
}

[[noreturn]] void OnTerminate() { EndByRunTimeHook("kind=terminate", 0, nullptr); }

void Install(int signal, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    for (int fault : kFaultSignals) ::sigaddset(&action.sa_mask, fault);
    ::sigaddset(&action.sa_mask, SIGABRT);
    ::sigaction(signal, &action, &previousActions[signal]);
}

}  // namespace

// Replaces the run time's own, which would go through std::terminate.
extern "C" void __cxa_pure_virtual() { EndByRunTimeHook("kind=purecall", 0, nullptr); }

void InstallCrashHandlers() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    PrepareSignalSafeLog();
    PrepareCrashDumps();
    for (int fault : kFaultSignals) Install(fault, &OnFaultSignal);
    Install(SIGABRT, &OnAbortSignal);
    std::set_terminate(&OnTerminate);
    ArmOutOfMemoryLog();
    InstallThreadCrashHooks();
}

void InstallThreadCrashHooks() { platform::EnsureAlternateSignalStack(); }

bool WriteCrashDumpHere() {
    ucontext_t here;
    if (::getcontext(&here) != 0) return false;
    platform::MinidumpCrash crash{0, 0, 0, ::gettid(), &here};
    return WriteCrashDump(crash);
}

std::string DescribeCodeAddress(const void* address) {
    auto snapshot = std::make_unique<platform::ModuleSnapshot>();
    snapshot->Capture();
    char buffer[4200];
    platform::FixedText text(buffer, sizeof buffer);
    snapshot->Describe(reinterpret_cast<uint64_t>(address), text);
    return text.data();
}

}  // namespace app
