// The real program, started as a child process with its own state, config and runtime folders.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/hand_over.h"
#include "platform/instance_lock.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Goes from the running test binary up two levels and down into the sibling folder: a test at
// /b/gui/t gives /b/main/postrel. It therefore depends on the layout of the build tree, not on the
// working directory.
std::filesystem::path ProgramPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "main" /
           "postrel";
}

// Runs the program against five temporary folders of its own. googletest builds a new fixture for
// each test, so settings, log and socket do not carry over from one test to the next.
class Program : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so a program that was not built is
        // reported by its path and not by a series of timeouts.
        ASSERT_TRUE(std::filesystem::exists(ProgramPath())) << ProgramPath();
        std::filesystem::create_directories(config_.path() / "corvalent");
        std::filesystem::create_directories(work_.path());
        // Updates off: the program must not reach out to the maker's server from a test.
        test_support::WriteFile(SettingsFile(),
                                "POSTREL SETTINGS 1\n\"disableUpdates\"=dword:00000001\n");
    }

    std::filesystem::path SettingsFile() const {
        return config_.path() / "corvalent" / "PostrelKey.reg";
    }
    std::filesystem::path LogFile() const { return state_.path() / "corvalent" / "corvalent.log"; }
    std::filesystem::path Socket() const {
        return runtime_.path() / "corvalent" / platform::kHandOverSocketFileName;
    }

    // Starts the program; its stderr goes to a file.
    pid_t Start(const std::vector<std::string>& arguments, bool display = true) {
        // This is the child's whole environment, since execve replaces it instead of adding to it.
        // The user's own home, settings and display variables therefore do not reach the program.
        std::vector<std::string> environment = {
            "HOME=" + home_.path().string(),
            "PATH=/usr/bin:/bin",
            "XDG_STATE_HOME=" + state_.path().string(),
            "XDG_CONFIG_HOME=" + config_.path().string(),
            "XDG_RUNTIME_DIR=" + runtime_.path().string(),
        };
        // The offscreen platform lets windows open without a screen; leaving it out is how a test
        // simulates a machine with no display.
        if (display) environment.push_back("QT_QPA_PLATFORM=offscreen");
        const pid_t child = ::fork();
        if (child == 0) {
            // Relative arguments resolve against the work folder. Code 90 marks a failed chdir and
            // 91 a failed execve, and _exit keeps the child from running the test program's exit
            // handlers.
            if (::chdir(work_.path().c_str()) != 0) ::_exit(90);
            // Opening with "w" empties the file at each start, so Errors() does not show messages
            // left by an earlier child.
            FILE* errors = std::fopen((home_.path() / "stderr").c_str(), "w");
            if (errors != nullptr) ::dup2(::fileno(errors), 2);
            std::vector<char*> argv = {const_cast<char*>(ProgramPath().c_str())};
            std::string program = ProgramPath().string();
            argv[0] = program.data();
            // execve takes pointers to non-const strings, so the arguments are copied, and the
            // copies stay alive until the call.
            std::vector<std::string> copies = arguments;
            for (std::string& argument : copies) argv.push_back(argument.data());
            // The argument and environment arrays both have to end in a null pointer.
            argv.push_back(nullptr);
            std::vector<char*> envp;
            for (std::string& entry : environment) envp.push_back(entry.data());
            envp.push_back(nullptr);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(91);
        }
        return child;
    }

    // The exit code, or nullopt when it did not end in time (it is then killed).
    static std::optional<int> WaitFor(pid_t child, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        int status = 0;
        while (Clock::now() < end) {
            // WNOHANG returns at once while the child is still running, which lets the loop keep
            // its own time limit.
            if (::waitpid(child, &status, WNOHANG) == child) {
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                // Death by a signal is reported the way a shell does it: SIGTERM, 15, gives 143.
                // It thus differs from the exit code 0 that the tests expect of an orderly end.
                return 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        // The killed child has been waited for by now, so no zombie process is left behind.
        return std::nullopt;
    }

    // The condition is tested before the clock, so it is checked at least once even with a limit
    // of zero.
    static bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (!done()) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    std::string Errors() const { return test_support::ReadFile(home_.path() / "stderr"); }

    test_support::TempFolder home_, state_, config_, runtime_, work_;
};

TEST_F(Program, StartsWithItsWindowAndSavesTheSettingsWhenTerminated) {
    const pid_t first = Start({"letter.eml"});
    // The window serves the hand-over socket once it is up.
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(Socket()); }, 10s)) << Errors();
    EXPECT_NE(test_support::ReadFile(LogFile()).find("| app.start | lang="), std::string::npos);
    // One file was passed, so the logged count is 1.
    EXPECT_NE(test_support::ReadFile(LogFile()).find(" cmdline=1\n"), std::string::npos);
    EXPECT_NE(test_support::ReadFile(LogFile()).find("| ui.dpi | "), std::string::npos);

    // A second copy hands its file over and ends at once.
    const auto start = Clock::now();
    const pid_t second = Start({"second.eml"});
    EXPECT_EQ(WaitFor(second, 5s), std::optional<int>(0)) << Errors();
    EXPECT_LT(Clock::now() - start, 5s);

    // Expecting 0 below, and not 143, shows that the program handles SIGTERM and ends by itself.
    ASSERT_EQ(::kill(first, SIGTERM), 0);
    EXPECT_EQ(WaitFor(first, 5s), std::optional<int>(0)) << Errors();
    const std::string settings = test_support::ReadFile(SettingsFile());
    // SetUp writes no "path" entry, so finding one proves that the program saved its settings on
    // the way out.
    EXPECT_NE(settings.find("\"path\"=\"" + ProgramPath().string() + "\""), std::string::npos)
        << settings;
    // symlink_status does not follow links, so even a dangling link left at the socket path would
    // fail the check.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Socket())));
}

// Unhandled, SIGINT would give 128 + 2 = 130; the expected 0 and the saved "path" entry show an
// ordinary close.
TEST_F(Program, CtrlCClosesTheWindowAsItsCloseBoxDoes) {
    const pid_t window = Start({});
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(Socket()); }, 10s)) << Errors();
    ASSERT_EQ(::kill(window, SIGINT), 0);
    EXPECT_EQ(WaitFor(window, 5s), std::optional<int>(0)) << Errors();
    EXPECT_NE(test_support::ReadFile(SettingsFile()).find("\"path\"="), std::string::npos);
}

TEST_F(Program, ASecondCopyHandsEveryPathToTheFirstAndEnds) {
    std::filesystem::create_directories(runtime_.path() / "corvalent");
    // The test itself plays the first copy: it holds the instance lock and serves the socket, so
    // the started program finds both taken.
    auto lock = platform::InstanceLock::TryAcquire(runtime_.path() / "corvalent" /
                                                   platform::kInstanceLockFileName);
    ASSERT_TRUE(lock.acquired());
    std::mutex mutex;
    std::vector<std::filesystem::path> received;
    std::string error;
    auto server = platform::HandOverServer::Start(
        Socket(),
        [&](const std::filesystem::path& path) {
            std::lock_guard guard(mutex);
            received.push_back(path);
        },
        error);
    ASSERT_TRUE(server) << error;
    // Taken before the start, to show at the end that a copy which only hands over leaves the
    // settings untouched.
    const std::string settingsBefore = test_support::ReadFile(SettingsFile());

    const auto start = Clock::now();
    // Started without a display, so handing over must work before any window is needed.
    const pid_t second = Start({"a.eml", "sub dir/b.eml", "/abs/c.msg"}, false);
    EXPECT_EQ(WaitFor(second, 5s), std::optional<int>(0)) << Errors();
    EXPECT_LT(Clock::now() - start, 5s);
    // The server is stopped before the list is read, because the comparison below does not take
    // the mutex.
    server->Stop();
    // Relative names arrive as absolute paths, based on the second copy's working folder; the
    // absolute one is unchanged, and the order and the space in "sub dir" are kept.
    EXPECT_EQ(received, (std::vector<std::filesystem::path>{
                            work_.path() / "a.eml", work_.path() / "sub dir/b.eml", "/abs/c.msg"}));
    EXPECT_EQ(test_support::ReadFile(SettingsFile()), settingsBefore);  // nothing saved
}

TEST_F(Program, WithoutADisplayItSaysSoAndEndsWithAnErrorCode) {
    const pid_t window = Start({}, false);
    EXPECT_EQ(WaitFor(window, 10s), std::optional<int>(1));
    EXPECT_NE(Errors().find("no display"), std::string::npos) << Errors();

    // Asking for the usage text without a display prints it to stderr and ends with 2, which sets
    // it apart from the 1 of the other two runs.
    const pid_t usage = Start({"-help"}, false);
    EXPECT_EQ(WaitFor(usage, 10s), std::optional<int>(2));
    EXPECT_NE(Errors().find("Usage of command line converter:\npostrel -in"), std::string::npos)
        << Errors();

    // The test creates no a.png in the work folder; the command line run is expected to end with
    // 1.
    const pid_t conversion = Start({"-in", "a.png", "-out", "."}, false);
    EXPECT_EQ(WaitFor(conversion, 10s), std::optional<int>(1));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Socket())));
}

}  // namespace
