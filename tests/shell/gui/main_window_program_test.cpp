// The real program as root without QTWEBENGINE_DISABLE_SANDBOX: Chromium's sandbox cannot run,
// so the window makes no preview, warns once, lays out without it and stays up.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/hand_over.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

fs::path ProgramPath() { return fs::path(POSTREL_BUILD_DIR) / "main" / "postrel"; }

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Ends the program when a test leaves early, so no window stays up after the test.
struct ChildKeeper {
    pid_t child;
    ~ChildKeeper() {
        if (child <= 0) return;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
};

std::optional<int> WaitFor(pid_t child, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < end) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(20ms);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return std::nullopt;
}

TEST(MainWindowProgram, AsRootWithoutTheSandboxSwitchItRunsWithoutPreviewAndWarnsOnce) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
    test_support::TempFolder home, state, config, runtime;
    fs::create_directories(config.path() / "corvalent");
    test_support::WriteFile(config.path() / "corvalent" / "PostrelKey.reg",
                            "POSTREL SETTINGS 1\n\"disableUpdates\"=dword:00000001\n");
    const fs::path message =
        test_support::CorpusFolder() / "eml" / "parser-suite-thirdparty" / "000.eml";
    const fs::path log = state.path() / "corvalent" / "corvalent.log";
    const fs::path socket = runtime.path() / "corvalent" / platform::kHandOverSocketFileName;

    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<std::string> environment = {
            "HOME=" + home.path().string(),
            "PATH=/usr/bin:/bin",
            "QT_QPA_PLATFORM=offscreen",
            "XDG_STATE_HOME=" + state.path().string(),
            "XDG_CONFIG_HOME=" + config.path().string(),
            "XDG_RUNTIME_DIR=" + runtime.path().string(),
        };
        FILE* errors = std::fopen((home.path() / "stderr").c_str(), "w");
        if (errors != nullptr) ::dup2(::fileno(errors), 2);
        std::string program = ProgramPath().string();
        std::string argument = message.string();
        std::vector<char*> argv = {program.data(), argument.data(), nullptr};
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(91);
    }
    ChildKeeper keeper{child};
    const auto errors = [&] { return test_support::ReadFile(home.path() / "stderr"); };
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(socket); }, 10s)) << errors();
#if POSTREL_WITH_WEBENGINE
    ASSERT_TRUE(WaitUntil(
        [&] {
            return test_support::ReadFile(log).find("| preview.unavailable |") != std::string::npos;
        },
        10s))
        << test_support::ReadFile(log) << errors();
    // The log line gives the reason and the remedies, as the box does.
    const std::string logText = test_support::ReadFile(log);
    const size_t start = logText.find("| preview.unavailable |");
    const std::string line = logText.substr(start, logText.find('\n', start) - start);
    EXPECT_NE(line.find("cannot run as the root user"), std::string::npos) << line;
    EXPECT_NE(line.find("as a normal user"), std::string::npos) << line;
    EXPECT_NE(line.find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos) << line;
    const size_t warnings = 1;
#else
    // A build without the preview lays out without it and has nothing to warn about.
    const size_t warnings = 0;
#endif
    // Still up a while later, and warned only once.
    std::this_thread::sleep_for(1s);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << errors();
    EXPECT_EQ(CountOf(test_support::ReadFile(log), "| preview.unavailable |"), warnings);

    ASSERT_EQ(::kill(child, SIGTERM), 0);
    EXPECT_EQ(WaitFor(child, 10s), std::optional<int>(0)) << errors();
    keeper.child = 0;
}

}  // namespace
