#include "app/crash/crash_dump_file.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "app/crash/crash_dumps.h"
#include "app/crash/crash_handlers.h"
#include "app/log/log_state.h"
#include "platform/alternate_signal_stack.h"
#include "platform/signal_safe_text.h"

namespace app {

namespace {

constexpr size_t kWriterStackBytes = 0x40000;
constexpr int kWriterWaitMs = 30000;

platform::ModuleSnapshot modules;
platform::MinidumpSystem machine;

char lastDumpPath[log_detail::kPathCapacity];
std::atomic<bool> hasLastDump{false};

// The dump writer thread: waits on requestPipe for a pointer to a crash, answers on replyPipe.
int requestPipe[2] = {-1, -1};
int replyPipe[2] = {-1, -1};
std::atomic<pid_t> writerThread{0};
pid_t writerProcess = 0;  // after a fork the thread is gone

// Gives the complete file its final name unless something has that name already (an earlier
// dump of the same second is kept, not replaced). File systems without RENAME_NOREPLACE get a
// hard link, which fails on an existing name just the same, and the part name is removed.
bool PublishNoReplace(const char* part, const char* path) {
    if (::renameat2(AT_FDCWD, part, AT_FDCWD, path, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(part, path) != 0) return false;
    ::unlink(part);
    return true;
}

bool WriteDumpFile(const platform::MinidumpCrash& crash) {
    if (!log_detail::logPathReady.load()) return false;
    const char* logPath = log_detail::logPath;
    size_t folderLength = 0;
    for (size_t i = 0; logPath[i] != '\0'; ++i) {
        if (logPath[i] == '/') folderLength = i + 1;
    }
    if (folderLength == 0) return false;

    const platform::CivilTime time = platform::CivilFromUnixSeconds(
        CrashDumpClockSeconds() + log_detail::utcOffsetSeconds.load());
    char path[log_detail::kPathCapacity + 64];
    platform::FixedText dumpPath(path, sizeof path);
    dumpPath.Append(logPath, folderLength);
    AppendCrashDumpName(time, 1, dumpPath);
    char part[sizeof path + 32];
    platform::FixedText partPath(part, sizeof part);
    partPath.Append(path).AppendChar('.').AppendDecimal(static_cast<uint64_t>(::getpid()));
    partPath.Append(".part");

    // Only a file this call created itself is written: never one planted under the name, never
    // through a link.
    const int fd = ::open(part, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = platform::WriteMinidump(fd, crash, modules, machine);
    ok = ::close(fd) == 0 && ok;
    // A dump of the same second already there keeps its name; this one takes the next number.
    for (unsigned number = 2; ok && !PublishNoReplace(part, path); ++number) {
        ok = errno == EEXIST && number <= kMaxCrashDumpsPerSecond;
        dumpPath = platform::FixedText(path, sizeof path);
        dumpPath.Append(logPath, folderLength);
        AppendCrashDumpName(time, number, dumpPath);
    }
    if (!ok) {
        ::unlink(part);
        return false;
    }
    hasLastDump.store(false);
    std::memcpy(lastDumpPath, path, dumpPath.size() + 1);
    hasLastDump.store(true);
    return true;
}

void* WriterThreadMain(void*) {
    platform::EnsureAlternateSignalStack();
    writerThread.store(::gettid());
    for (;;) {
        const platform::MinidumpCrash* crash = nullptr;
        const ssize_t got = ::read(requestPipe[0], &crash, sizeof crash);
        if (got < 0 && errno == EINTR) continue;
        if (got != sizeof crash) return nullptr;
        const char result = WriteDumpFile(*crash) ? 1 : 0;
        while (::write(replyPipe[1], &result, 1) < 0 && errno == EINTR) {
        }
    }
}

void StartWriterThread() {
    if (::pipe2(requestPipe, O_CLOEXEC) != 0) return;
    if (::pipe2(replyPipe, O_CLOEXEC) != 0) return;
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    ::pthread_attr_setstacksize(&attributes, kWriterStackBytes);
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // The writer takes no asynchronous signals meant for the program.
    sigset_t all, previous;
    ::sigfillset(&all);
    for (int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) ::sigdelset(&all, fault);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    pthread_t thread;
    if (::pthread_create(&thread, &attributes, &WriterThreadMain, nullptr) == 0) {
        writerProcess = ::getpid();
        // Wait until the thread has told its id, so a crash right after start-up finds it.
        for (int i = 0; i < 1000 && writerThread.load() == 0; ++i) ::usleep(1000);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::pthread_attr_destroy(&attributes);
}

bool WriteOnWriterThread(const platform::MinidumpCrash& crash) {
    const platform::MinidumpCrash* request = &crash;
    if (::write(requestPipe[1], &request, sizeof request) != sizeof request) return false;
    pollfd reply{replyPipe[0], POLLIN, 0};
    int ready;
    while ((ready = ::poll(&reply, 1, kWriterWaitMs)) < 0 && errno == EINTR) {
    }
    if (ready <= 0) return false;  // timed out: the writer is left running
    char result = 0;
    return ::read(replyPipe[0], &result, 1) == 1 && result == 1;
}

}  // namespace

void PrepareCrashDumps() {
    modules.Capture();
    platform::CaptureMinidumpSystem(machine);
    StartWriterThread();
}

bool WriteCrashDump(const platform::MinidumpCrash& crash) {
    const pid_t writer = writerThread.load();
    if (writer != 0 && writerProcess == ::getpid() && ::gettid() != writer) {
        return WriteOnWriterThread(crash);
    }
    return WriteDumpFile(crash);
}

const platform::ModuleSnapshot& CrashModules() { return modules; }

std::string GetLastCrashDumpPath() { return hasLastDump.load() ? lastDumpPath : ""; }

}  // namespace app
