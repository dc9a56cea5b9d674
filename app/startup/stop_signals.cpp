#include "app/startup/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace app {
namespace {

int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t stopSignalsSeen = 0;

// The first stop signal asks the window to close; a second one ends the process as the signal's
// default would, so a shutdown that hangs after the window is gone can still be stopped.
void OnStopSignal(int signalNumber) {
    if (stopSignalsSeen != 0) {
        signal(signalNumber, SIG_DFL);
        raise(signalNumber);
        return;
    }
    stopSignalsSeen = 1;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

int InstallStopSignalPipe() {
    if (pipeEnds[0] >= 0) return pipeEnds[0];
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return -1;
    }
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return pipeEnds[0];
}

bool TakeStopRequests(int readEnd) {
    bool requested = false;
    char bytes[64];
    for (;;) {
        const ssize_t count = read(readEnd, bytes, sizeof bytes);
        if (count > 0) {
            requested = true;
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        return requested;
    }
}

}  // namespace app
