/*
 * Runs one child program to its end or to a time limit, and collects its exit code and the start
 * of its error stream. Descriptors, process group and signals are set up as a list of instructions
 * that posix_spawn carries out for the child. The parent then loops: drain the pipe without
 * blocking, ask whether the child ended, check the deadline, sleep in poll. A last drain after the
 * child is reaped picks up what it wrote since the previous pass.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Bounds one sleep of the wait loop, so a child's end is noticed within about 50 ms even without a
// pidfd to wake poll.
constexpr int kPollStepMs = 50;

// Ties both posix_spawn objects to a scope, so the early return after a failed spawn releases them
// too.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// Reads what is waiting in the non-blocking pipe. Returns false once the pipe reached its end.
bool DrainPipe(int fd, size_t kept, ChildProcessResult& result) {
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            result.errorOutputBytes += static_cast<uint64_t>(got);
            // The pipe is emptied even when the kept part is full, or the child would block on a
            // later write. With 4096 kept, 4000 held and 500 read, 96 bytes are appended and all
            // 500 counted.
            if (result.errorOutput.size() < kept) {
                size_t room = kept - result.errorOutput.size();
                result.errorOutput.append(buffer, std::min(room, static_cast<size_t>(got)));
            }
            continue;
        }
        if (got == 0) return false;
        if (errno == EINTR) continue;
        // EAGAIN means empty but still open for writing. Other errors count as the end, so the
        // caller closes the descriptor.
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

uint32_t ExitCodeOf(int status) {
    if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128u + static_cast<uint32_t>(WTERMSIG(status));
    return 1;
}

// Waits for the child and the pipe together: returns when the child ended, the time limit
// passed, or the pipe has something to read, whichever comes first (at most one polling step).
void WaitStep(int pipeFd, int childFd, int timeoutMs) {
    // A finished pipe comes in as -1 and is left out: its hang-up would wake poll at once on each
    // pass and make the wait a busy loop.
    pollfd fds[2];
    nfds_t count = 0;
    if (pipeFd >= 0) fds[count++] = {pipeFd, POLLIN, 0};
    if (childFd >= 0) fds[count++] = {childFd, POLLIN, 0};
    ::poll(fds, count, std::clamp(timeoutMs, 0, kPollStepMs));
}

}  // namespace

ChildProcessResult RunChildProcess(const ChildProcessRequest& request) {
    ChildProcessResult result;
    if (request.arguments.empty()) {
        result.startError = "no program given";
        return result;
    }

    int pipeFds[2] = {-1, -1};
    bool capture = ::pipe2(pipeFds, O_CLOEXEC) == 0;
    // Non-blocking on the read end alone; the child's writes still block when the pipe is full.
    if (capture) ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions_, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions_, 1, "/dev/null", O_WRONLY, 0);
    if (capture) {
        posix_spawn_file_actions_adddup2(&setup.actions_, pipeFds[1], 2);
    } else {
        posix_spawn_file_actions_addopen(&setup.actions_, 2, "/dev/null", O_WRONLY, 0);
    }
    // Actions run in the order they were added. The dup2 onto 2 has to precede this close, which
    // takes the pipe's own descriptors away in the child.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions_, 3);
    if (!request.workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(&setup.actions_, request.workingFolder.c_str());
    }
    // Blocked and ignored signals survive an exec, so the child gets an empty mask and default
    // handling instead of this process's settings.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t allSignals;
    sigfillset(&allSignals);
    posix_spawnattr_setflags(
        &setup.attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Group 0 makes a new group whose id is the child's pid, which is what kill(-pid) relies on
    // after a time-out.
    posix_spawnattr_setpgroup(&setup.attributes_, 0);
    posix_spawnattr_setsigmask(&setup.attributes_, &noSignals);
    posix_spawnattr_setsigdefault(&setup.attributes_, &allSignals);

    std::vector<char*> argv;
    argv.reserve(request.arguments.size() + 1);
    for (const std::string& argument : request.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    pid_t pid = -1;
    int spawnError =
        ::posix_spawn(&pid, argv[0], &setup.actions_, &setup.attributes_, argv.data(), environ);
    // The parent's copy of the write end must go, or the pipe would never report its end.
    if (capture) ::close(pipeFds[1]);
    if (spawnError != 0) {
        if (capture) ::close(pipeFds[0]);
        result.startError = std::strerror(spawnError);
        return result;
    }
    result.started = true;

    int pipeFd = capture ? pipeFds[0] : -1;
    // A descriptor that turns readable when the child ends, so the wait needs no fixed sleep.
    // Without it (older kernels) the loop falls back to polling steps.
    int childFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    const bool limited = request.timeLimitSeconds != 0;
    const Clock::time_point deadline = start + std::chrono::seconds(request.timeLimitSeconds);
    Clock::time_point lastRead = start;

    int status = 0;
    bool ended = false;
    // Someone else reaped the child (SIGCHLD ignored, or a wait for any child elsewhere): its
    // exit status is lost, so the run cannot count as a success.
    bool statusLost = false;
    for (;;) {
        if (pipeFd >= 0) {
            bool open = DrainPipe(pipeFd, request.keptErrorBytes, result);
            lastRead = Clock::now();
            if (!open) {
                ::close(pipeFd);
                pipeFd = -1;
            }
        }
        pid_t waited = ::waitpid(pid, &status, WNOHANG);
        if (waited == pid || (waited < 0 && errno == ECHILD)) {
            ended = true;
            statusLost = waited != pid;
            break;
        }
        Clock::time_point now = Clock::now();
        // Tested after waitpid, so a child found ended at the limit counts as ended, not as timed
        // out.
        if (limited && now >= deadline) break;
        int stepMs = kPollStepMs;
        if (limited) {
            // The cast rounds down, so 0.4 ms left would become a zero wait and spin; adding 1
            // avoids that. 12.3 ms left gives a step of 13, 120 ms left gives 50.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
            stepMs = static_cast<int>(std::min<int64_t>(left.count() + 1, kPollStepMs));
        }
        WaitStep(pipeFd, childFd, stepMs);
    }

    // The child is not reaped yet, so its pid still names this group when the signal is sent.
    if (!ended) {
        ::kill(-pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.timedOut = true;
        result.exitCode = 1;
    } else {
        result.exitCode = statusLost ? 1 : ExitCodeOf(status);
    }
    // Descendants may hold the write end open after the child is gone; this takes what is waiting
    // and does not wait for them.
    if (pipeFd >= 0) {
        DrainPipe(pipeFd, request.keptErrorBytes, result);
        lastRead = Clock::now();
        ::close(pipeFd);
    }
    if (childFd >= 0) ::close(childFd);
    result.elapsedMs = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(lastRead - start).count());
    return result;
}

}  // namespace platform
