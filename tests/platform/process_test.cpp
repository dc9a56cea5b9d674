/*
 * Runs small shell scripts through the child process runner and checks the result it reports: exit
 * code, captured error output, time-out and start failure. The Shell helper builds the request,
 * and the scripts produce the case under test, such as a kill, a flood of output or a background
 * helper. Scripts write to stderr whatever a test wants to read back.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/test_support.h"

namespace {

// The script is passed as one argument after -c, so redirections, & and ; are handled by the shell
// and not by the runner.
platform::ChildProcessResult Shell(const std::string& script, uint32_t limit = 0,
                                   const std::filesystem::path& folder = {}) {
    platform::ChildProcessRequest request;
    request.arguments = {"/bin/sh", "-c", script};
    request.timeLimitSeconds = limit;
    request.workingFolder = folder;
    return platform::RunChildProcess(request);
}

TEST(ChildProcess, ReportsExitCodesAndSignals) {
    EXPECT_EQ(Shell("exit 0").exitCode, 0u);
    EXPECT_EQ(Shell("exit 7").exitCode, 7u);
    auto killed = Shell("kill -9 $$");
    EXPECT_TRUE(killed.started);
    // Death by a signal is reported as 128 plus its number, as shells do: 128 + 9 = 137 here.
    EXPECT_EQ(killed.exitCode, 128u + SIGKILL);
    EXPECT_FALSE(killed.timedOut);
}

TEST(ChildProcess, ALostExitStatusIsAFailure) {
    // With SIGCHLD ignored the system reaps children itself and no status can be had.
    struct sigaction ignore = {};
    // The signal setting applies to the whole process, so the old one is put back right after the
    // run, before the checks.
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous = {};
    ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &previous), 0);
    auto failed = Shell("exit 3");
    ::sigaction(SIGCHLD, &previous, nullptr);
    EXPECT_TRUE(failed.started);
    // The real code 3 is lost, and 1 is reported in its place so that the caller does not take the
    // run for a success.
    EXPECT_EQ(failed.exitCode, 1u);
    EXPECT_FALSE(failed.timedOut);
}

TEST(ChildProcess, CapturesTheStartOfStderrAndCountsAll) {
    auto run = Shell("printf 'warning: x' >&2; head -c 3000000 /dev/zero >&2; echo out");
    EXPECT_EQ(run.exitCode, 0u);
    // The 10 bytes of "warning: x" and the 3000000 zero bytes are all counted, though only the
    // first 4096 are kept. The runner has to go on reading past that point, or the child would
    // block on a full pipe.
    EXPECT_EQ(run.errorOutputBytes, 3000000u + 10u);
    ASSERT_EQ(run.errorOutput.size(), 4096u);
    EXPECT_EQ(run.errorOutput.substr(0, 10), "warning: x");
}

TEST(ChildProcess, TimeOutKillsTheWholeGroup) {
    test_support::TempFolder tmp;
    auto pidFile = tmp / "helper.pid";
    auto start = std::chrono::steady_clock::now();
    // The sleep is a separate process whose id goes into the file, and wait keeps the shell alive
    // until the limit of 1 second. Killing the shell alone would leave the sleep running.
    auto run = Shell("sleep 60 & echo $! > '" + pidFile.string() + "'; wait", 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_GE(run.elapsedMs, 1000u);
    pid_t helper = std::stoi(test_support::ReadFile(pidFile));
    // The helper was killed with the group. It may linger as a zombie until whatever adopted it
    // reaps it (some containers' first process never does), which counts as dead.
    auto dead = [helper] {
        // Signal 0 sends nothing and only tests whether the process exists.
        if (::kill(helper, 0) != 0) return true;
        std::string stat = test_support::ReadFile("/proc/" + std::to_string(helper) + "/stat");
        size_t close = stat.rfind(')');
        // The program name in parentheses may itself contain a parenthesis, so the last one
        // counts. In "123 (sleep) Z" it is at index 10 and the state letter at 12.
        return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
    };
    bool gone = false;
    // Polls for up to 100 times 20 ms, about 2 seconds, and stops as soon as the helper is dead.
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = dead();
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone);
}

TEST(ChildProcess, RunsInItsFolderWithNothingInherited) {
    test_support::TempFolder tmp;
    int leaked = ::open("/dev/null", O_RDONLY);  // deliberately without close-on-exec
    ASSERT_GE(leaked, 3);
    auto run = Shell("pwd >&2; ls /proc/$$/fd >&2", 0, tmp.path());
    ::close(leaked);
    // The first line is the output of pwd; all that follows is the list of descriptors.
    EXPECT_EQ(run.errorOutput.substr(0, run.errorOutput.find('\n')), tmp.path().string());
    std::string fds = run.errorOutput.substr(run.errorOutput.find('\n') + 1);
    // 0-2 and the descriptor ls opens to read the folder.
    EXPECT_EQ(fds.find(std::to_string(leaked) + "\n"), std::string::npos) << fds;
}

TEST(ChildProcess, MissingProgramIsNotStarted) {
    platform::ChildProcessRequest request;
    request.arguments = {"/nonexistent/renderer"};
    auto run = platform::RunChildProcess(request);
    EXPECT_FALSE(run.started);
    EXPECT_FALSE(run.startError.empty());
}

}  // namespace
