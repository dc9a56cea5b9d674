#include "app/startup/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the stop signal twice in a child: the first is taken as a close request, the second
// ends the child by that signal.
int StatusAfterTwoSignals(int signalNumber) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int readEnd = app::InstallStopSignalPipe();
        if (readEnd < 0) ::_exit(10);
        ::raise(signalNumber);
        if (!app::TakeStopRequests(readEnd)) ::_exit(11);
        ::raise(signalNumber);
        ::_exit(12);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(StopSignals, TheFirstAsksToCloseTheSecondEndsTheProcess) {
    for (int signalNumber : {SIGTERM, SIGINT}) {
        const int status = StatusAfterTwoSignals(signalNumber);
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signalNumber << ", exit "
                                         << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        EXPECT_EQ(WTERMSIG(status), signalNumber);
    }
}

}  // namespace
