#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "app/log/app_log.h"
#include "app/startup/throw_logger.h"
#include "tests/app/log_fixture.h"

namespace {

using namespace std::chrono_literals;

// Runs the body in a forked child and waits for it at most the given time; a child still running
// then is killed. The exit code, or nullopt when it died or was killed.
std::optional<int> RunInChildWithin(std::chrono::milliseconds limit, int (*body)()) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    if (child < 0) return std::nullopt;
    int status = 0;
    for (auto waited = 0ms; waited < limit; waited += 10ms) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
        }
        std::this_thread::sleep_for(10ms);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return std::nullopt;
}

// Lets the process grow by at most the given bytes more; returns the previous limit.
rlimit LimitAddressSpaceGrowth(size_t bytes) {
    rlimit previous{};
    ::getrlimit(RLIMIT_AS, &previous);
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit = previous;
    limit.rlim_cur = pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) + bytes;
    ::setrlimit(RLIMIT_AS, &limit);
    return previous;
}

// The product name is copied under the log's lock; a name larger than the address space left
// makes that copy fail, and the first throw of the process is the bad_alloc it throws.
int ThrowInsideALine() {
    static const std::string program = "/opt/postrel/" + std::string(64u << 20, 'x');
    app::SetLogProgramNameForTesting(program.c_str());
    if (app::GetLogFilePath().empty()) return 10;
    app::InstallThrowLogger();
    const rlimit previous = LimitAddressSpaceGrowth(16u << 20);
    app::WriteLogLine("outer", "a line whose product name cannot be made");
    ::setrlimit(RLIMIT_AS, &previous);
    app::WriteLogLine("after", "the log still works");
    return 0;
}

using LogReentryTest = LogFolderTest;

// The throw hook logs on the thread that holds the log's lock; its line must neither wait for
// that lock (a hang) nor be lost.
TEST_F(LogReentryTest, AThrowInsideALineIsLoggedWithoutWaitingForTheLine) {
    ASSERT_EQ(RunInChildWithin(10s, &ThrowInsideALine), std::optional<int>(0))
        << "the child hung or failed\n"
        << LogText();
    const std::string text = LogText();
    EXPECT_NE(text.find(" | ui.throw | base=0x"), std::string::npos) << text;
    EXPECT_EQ(text.find(" | outer | "), std::string::npos) << text;
    EXPECT_NE(text.find(" | after | the log still works"), std::string::npos) << text;
}

}  // namespace
