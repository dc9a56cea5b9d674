// The real program started the usual way, with no files, and then handed a message by a second
// copy: with the preview it shows the message and warns of nothing; as root without
// QTWEBENGINE_DISABLE_SANDBOX (Chromium's sandbox cannot run) it makes no preview, warns once
// with the reason and the remedies, lays out without it and stays up.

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

// One user's session of the program: its own home, state, config, runtime and temp folders, the
// offscreen platform, no update check.
class ProgramSession {
public:
    ProgramSession() {
        fs::create_directories(config_.path() / "corvalent");
        test_support::WriteFile(config_.path() / "corvalent" / "PostrelKey.reg",
                                "POSTREL SETTINGS 1\n\"disableUpdates\"=dword:00000001\n");
    }

    // Starts the program with the arguments; extra entries are added to its environment.
    pid_t Start(const std::vector<std::string>& arguments,
                const std::vector<std::string>& extra = {}) const {
        const pid_t child = ::fork();
        if (child != 0) return child;
        std::vector<std::string> environment = {
            "HOME=" + home_.path().string(),
            "PATH=/usr/bin:/bin",
            "QT_QPA_PLATFORM=offscreen",
            "TMPDIR=" + temp_.path().string(),
            "XDG_STATE_HOME=" + state_.path().string(),
            "XDG_CONFIG_HOME=" + config_.path().string(),
            "XDG_RUNTIME_DIR=" + runtime_.path().string(),
        };
        environment.insert(environment.end(), extra.begin(), extra.end());
        FILE* errors = std::fopen((home_.path() / "stderr").c_str(), "a");
        if (errors != nullptr) ::dup2(::fileno(errors), 2);
        std::string program = ProgramPath().string();
        std::vector<std::string> words = arguments;
        std::vector<char*> argv = {program.data()};
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(91);
    }

    std::string Log() const {
        return test_support::ReadFile(state_.path() / "corvalent" / "corvalent.log");
    }
    std::string Errors() const { return test_support::ReadFile(home_.path() / "stderr"); }
    bool Serving() const {
        return fs::exists(runtime_.path() / "corvalent" / platform::kHandOverSocketFileName);
    }
    // Whether a preview page was made (the engine makes them in its folder under TMPDIR).
    bool PreviewPageMade() const {
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(temp_.path(), error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().extension() == ".html") return true;
        }
        return false;
    }

private:
    test_support::TempFolder home_, state_, config_, runtime_, temp_;
};

fs::path CorpusMessage() {
    return test_support::CorpusFolder() / "eml" / "parser-suite-thirdparty" / "000.eml";
}

// A second copy hands the message to the running window, as "postrel FILE" from a file manager.
void HandOver(const ProgramSession& session, const fs::path& message) {
    const pid_t second = session.Start({message.string()});
    ChildKeeper keeper{second};
    EXPECT_EQ(WaitFor(second, 20s), std::optional<int>(0)) << session.Errors();
    keeper.child = 0;
}

// Started empty, the usual way from a launcher: the preview is made in its band at once, so a
// message handed over later is shown and nothing is warned about.
TEST(MainWindowProgram, StartedEmptyItShowsTheMessageHandedOverWithoutAWarning) {
#if !POSTREL_WITH_WEBENGINE
    GTEST_SKIP() << "built without the preview";
#endif
    ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
    ProgramSession session;
    // Root may run the preview only with its sandbox turned off by the user.
    const std::vector<std::string> sandbox = {"QTWEBENGINE_DISABLE_SANDBOX=1"};
    const pid_t child = session.Start({}, ::geteuid() == 0 ? sandbox : std::vector<std::string>{});
    ChildKeeper keeper{child};
    ASSERT_TRUE(WaitUntil([&] { return session.Serving(); }, 10s)) << session.Errors();
    std::this_thread::sleep_for(1s);  // the preview is made once the window shows
    EXPECT_FALSE(session.PreviewPageMade());

    HandOver(session, CorpusMessage());
    EXPECT_TRUE(WaitUntil([&] { return session.PreviewPageMade(); }, 20s))
        << session.Log() << session.Errors();
    EXPECT_EQ(session.Log().find("| preview.unavailable |"), std::string::npos) << session.Log();
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << session.Errors();

    ASSERT_EQ(::kill(child, SIGTERM), 0);
    EXPECT_EQ(WaitFor(child, 20s), std::optional<int>(0)) << session.Errors();
    keeper.child = 0;
}

TEST(MainWindowProgram, AsRootWithoutTheSandboxSwitchItRunsWithoutPreviewAndWarnsOnce) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
    ProgramSession session;
    const pid_t child = session.Start({});
    ChildKeeper keeper{child};
    ASSERT_TRUE(WaitUntil([&] { return session.Serving(); }, 10s)) << session.Errors();
#if POSTREL_WITH_WEBENGINE
    ASSERT_TRUE(WaitUntil(
        [&] { return session.Log().find("| preview.unavailable |") != std::string::npos; }, 10s))
        << session.Log() << session.Errors();
    // The log line gives the reason and the remedies, as the box does; an empty list is none.
    const std::string logText = session.Log();
    const size_t start = logText.find("| preview.unavailable |");
    const std::string line = logText.substr(start, logText.find('\n', start) - start);
    EXPECT_NE(line.find("cannot run as the root user"), std::string::npos) << line;
    EXPECT_NE(line.find("as a normal user"), std::string::npos) << line;
    EXPECT_NE(line.find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos) << line;
    EXPECT_EQ(line.find("too small"), std::string::npos) << line;
    const size_t warnings = 1;
#else
    // A build without the preview lays out without it and has nothing to warn about.
    const size_t warnings = 0;
#endif
    // A message handed over is listed; still up, and warned only once.
    HandOver(session, CorpusMessage());
    std::this_thread::sleep_for(1s);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << session.Errors();
    EXPECT_EQ(CountOf(session.Log(), "| preview.unavailable |"), warnings);
    EXPECT_FALSE(session.PreviewPageMade());

    ASSERT_EQ(::kill(child, SIGTERM), 0);
    EXPECT_EQ(WaitFor(child, 20s), std::optional<int>(0)) << session.Errors();
    keeper.child = 0;
}

}  // namespace
