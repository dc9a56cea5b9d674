/*
 * Drives complete start-up runs in forked children and checks the road each one takes: conversion,
 * usage, window, or handing files to a copy that is already running. Hooks replace the real work
 * and append letters to a trace file, so a string such as "OWXS" shows both what ran and in which
 * order. The lock and socket tests let the test process or a second child play the first copy,
 * which has to be in place before the run starts. Files in temporary folders carry the results
 * back, because the child's memory is lost when it exits.
 */
#include "app/startup/startup.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/settings_record.h"
#include "app/startup/startup_road.h"
#include "app/startup/usage_text.h"
#include "platform/instance_lock.h"
#include "platform/utf8.h"
#include "tests/app/startup_child.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;

// One start-up run in a child with its own state, config and runtime folders. The hooks write
// what happened into a trace file: U usage box, C conversion, O offers started, X offers
// stopped, W window, S settings saved, E error printed.
class StartupRun {
public:
    // The child makes this its current folder, so relative file arguments resolve to a path the
    // tests know.
    StartupRun() { std::filesystem::create_directory(runtime_ / "work"); }

    std::optional<int> Run(const std::vector<std::string>& arguments, bool display = true,
                           bool updatesOff = true) {
        // The environment, the current folder and the settings change only in the child. Capturing
        // by reference works because RunInChild waits for the child before it returns.
        return RunInChild([&] {
            ::setenv("XDG_STATE_HOME", (state_ / "").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (config_ / "").c_str(), 1);
            if (::chdir((runtime_ / "work").c_str()) != 0) return 90;
            std::vector<const char*> argv = {"/opt/postrel/postrel"};
            for (const std::string& argument : arguments) argv.push_back(argument.c_str());
            return app::RunStartup(static_cast<int>(argv.size()), argv.data(),
                                   Hooks(display, updatesOff));
        });
    }

    std::string Trace() const { return test_support::ReadFile(state_ / "trace"); }
    std::string Log() const {
        return test_support::ReadFile(state_.path() / "corvalent" / "corvalent.log");
    }
    std::string Errors() const { return test_support::ReadFile(state_ / "errors"); }
    std::string Files() const { return test_support::ReadFile(state_ / "files"); }
    // The language name the run saved, as UTF-8.
    std::string SavedLocale() const { return test_support::ReadFile(state_ / "locale"); }
    // The language name the settings hold when the run reads them.
    void StoreLocale(std::u16string name) { storedLocale_ = std::move(name); }
    const std::filesystem::path& RuntimeFolder() const { return runtime_.path(); }
    // The runtime folder the run is given, when not RuntimeFolder().
    void GiveRuntimeFolder(std::filesystem::path folder) { givenRuntime_ = std::move(folder); }

private:
    // The stream is a temporary, so each note is flushed and closed at once; the child leaves
    // through _exit, which would drop text still buffered. Appending keeps the order of events and
    // adds up several runs of one StartupRun.
    void Note(const std::string& what, const char* file = "trace") const {
        std::ofstream(state_ / file, std::ios::app) << what;
    }

    app::StartupHooks Hooks(bool display, bool updatesOff) const {
        app::StartupHooks hooks;
        hooks.installCrashHandlers = [] {};
        hooks.loadSettings = [this, updatesOff] {
            app::GetSettings().disableUpdates = updatesOff;
            if (storedLocale_) app::GetSettings().Locale = *storedLocale_;
        };
        hooks.saveSettings = [this] {
            Note("S");
            Note(platform::Utf16ToUtf8(app::GetSettings().Locale), "locale");
            return true;
        };
        hooks.hasDisplay = [display] { return display; };
        hooks.runtimeFolder = [this] {
            return givenRuntime_.empty() ? runtime_.path() : givenRuntime_;
        };
        // Ten attempts 50 ms apart last about half a second. That outlasts the 200 ms for which a
        // departing first copy keeps its lock in a test below, and together with the one-second
        // reply limit it stays under the 3 s allowed for a silent one.
        hooks.handOver.firstWait = 0ms;
        hooks.handOver.retryInterval = 50ms;
        hooks.handOver.connectAttempts = 10;
        hooks.handOver.replyTimeout = 1000ms;
        hooks.printError = [this](const std::string& line) {
            Note("E");
            Note(line + "\n", "errors");
        };
        hooks.runPictureConversion = [this](const app::CommandLineOptions&) {
            Note("C");
            return 0;
        };
        hooks.showUsageBox = [this](const std::string&) { Note("U"); };
        // The function returned here is what start-up calls to stop the offers, so the place of X
        // in the trace shows when the stop happens.
        hooks.startOffers = [this]() -> app::StopBackgroundThread {
            Note("O");
            return [this] {
                Note("X");
                return true;
            };
        };
        hooks.runWindow = [this](const app::WindowRequest& request) {
            Note("W");
            for (const auto& file : request.files) Note(file.string() + "\n", "files");
            return 0;
        };
        return hooks;
    }

    test_support::TempFolder state_, config_, runtime_;
    std::filesystem::path givenRuntime_;
    std::optional<std::u16string> storedLocale_;
};

TEST(StartupRoad, CommandLinesTakeTheirRoadAndLogTheirTokenCount) {
    struct Case {
        std::vector<std::string> arguments;
        std::string trace;
        int tokens;
    };
    // The token count leaves out the program name. A help option wins over an otherwise complete
    // conversion and still leads on to the window and the save. "-out" without a value already
    // takes the conversion road, and that road saves no settings, hence "C" without "S".
    const std::vector<Case> cases = {
        {{}, "WS", 0},
        {{"/home/u/a letter.eml"}, "WS", 1},  // a file opened from the file manager: no usage
        {{"-in", "a", "-out"}, "C", 3},
        {{"-in", "a", "-out", "b", "-help"}, "UWS", 5},
        {{"-help"}, "UWS", 1},
        {{"-in", "a", "-out", "b"}, "C", 4},
        {{"-?"}, "UWS", 1},
        {{"--help"}, "UWS", 1},
        {{"-w", "800"}, "UWS", 2},  // an option without "-in" and "-out"
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += argument + " ";
        SCOPED_TRACE(line);
        StartupRun run;
        EXPECT_EQ(run.Run(c.arguments), std::optional<int>(0));
        EXPECT_EQ(run.Trace(), c.trace);
        EXPECT_NE(run.Log().find("app.start"), std::string::npos) << run.Log();
        EXPECT_NE(run.Log().find("cmdline=" + std::to_string(c.tokens)), std::string::npos)
            << run.Log();
    }
}

TEST(StartupRoad, FileArgumentsAreTheTokensBeforeTheFirstOption) {
    // "-5" begins with a dash but is not a known option, so it counts as a file, while "d.eml" is
    // left out because it follows "-help".
    const std::vector<std::string> arguments = {"a.eml", "-5", "b c.eml", "-help", "d.eml"};
    EXPECT_EQ(app::FileArguments(arguments),
              (std::vector<std::filesystem::path>{"a.eml", "-5", "b c.eml"}));
}

TEST(StartupSequence, TheWindowGetsTheFilesMadeAbsolute) {
    StartupRun run;
    EXPECT_EQ(run.Run({"a.eml", "sub/b.eml", "/abs/c.eml"}), std::optional<int>(0));
    const std::string work = (run.RuntimeFolder() / "work").string();
    // Only the relative names get the working folder put in front. The test creates none of these
    // files, so a missing file does not keep its path from the window.
    EXPECT_EQ(run.Files(), work + "/a.eml\n" + work + "/sub/b.eml\n/abs/c.eml\n");
}

TEST(StartupSequence, OffersRunOnlyWithUpdatesOnAndStopBeforeTheSave) {
    StartupRun on;
    EXPECT_EQ(on.Run({}, true, false), std::optional<int>(0));
    // The offers start before the window opens and are stopped once it has closed; the settings
    // are saved last.
    EXPECT_EQ(on.Trace(), "OWXS");
    StartupRun off;
    EXPECT_EQ(off.Run({}, true, true), std::optional<int>(0));
    EXPECT_EQ(off.Trace(), "WS");
}

// A stored name that older settings damaged is saved back repaired; any other stays as it is.
TEST(StartupSequence, TheDamagedPortugueseNameIsStoredRepaired) {
    struct Case {
        std::u16string stored;
        const char* saved;
    };
    // The first case has two damaged places, the second only the later one, and both must give the
    // same name. "Deutsch" shows that an intact name passes through unchanged.
    for (const Case& c :
         {Case{u"\u0420\u00A0ortugu\u0413\u0404s", "Portugu\u00EAs"},
          Case{u"Portugu\u0413\u0404s", "Portugu\u00EAs"}, Case{u"Deutsch", "Deutsch"}}) {
        StartupRun run;
        run.StoreLocale(c.stored);
        EXPECT_EQ(run.Run({}), std::optional<int>(0));
        EXPECT_EQ(run.SavedLocale(), c.saved);
    }
}

TEST(StartupSequence, WithoutADisplayTheUsageGoesToStderrAndTheWindowFailsClearly) {
    StartupRun usage;
    // With a display the same argument gives "UWS". Without one the text goes through printError
    // and the run ends there, with neither window nor save.
    EXPECT_EQ(usage.Run({"-help"}, false), std::optional<int>(app::kExitUsageNoDisplay));
    EXPECT_EQ(usage.Trace(), "E");
    EXPECT_NE(usage.Errors().find("Usage of command line converter:"), std::string::npos);

    StartupRun window;
    EXPECT_EQ(window.Run({}, false), std::optional<int>(app::kExitFailed));
    EXPECT_EQ(window.Trace(), "E");  // no window, nothing saved
    EXPECT_NE(window.Errors().find("no display"), std::string::npos) << window.Errors();
}

TEST(StartupSequence, ASecondCopyHandsItsFilesOverAndSavesNothing) {
    StartupRun run;
    // The test process plays the first copy: it holds the lock and serves the socket, so the run
    // in the child finds itself second.
    auto lock =
        platform::InstanceLock::TryAcquire(run.RuntimeFolder() / platform::kInstanceLockFileName);
    ASSERT_TRUE(lock.acquired());
    std::vector<std::filesystem::path> received;
    std::mutex mutex;
    std::string error;
    auto server = platform::HandOverServer::Start(
        run.RuntimeFolder() / platform::kHandOverSocketFileName,
        [&](const std::filesystem::path& path) {
            std::lock_guard guard(mutex);
            received.push_back(path);
        },
        error);
    ASSERT_TRUE(server) << error;

    // The second copy completes the paths before sending them, since the receiver has another
    // current folder: "x.eml" arrives as the work folder plus "x.eml".
    EXPECT_EQ(run.Run({"x.eml", "/abs/y.eml"}), std::optional<int>(0));
    EXPECT_EQ(run.Trace(), "");  // no window, no offers, no save
    // The comparison below reads the list without the mutex and so relies on Stop having ended the
    // callbacks. The server stays down for the last run, which still ends with 0 because it has no
    // files to pass on.
    server->Stop();
    const auto work = run.RuntimeFolder() / "work";
    EXPECT_EQ(received, (std::vector<std::filesystem::path>{work / "x.eml", "/abs/y.eml"}));

    // Without files a second copy just ends.
    EXPECT_EQ(run.Run({}), std::optional<int>(0));
}

TEST(StartupSequence, ACopyStartedWhileTheFirstLetsGoOpensItsOwnWindow) {
    StartupRun run;
    // The first copy, already past serving its socket, still holds the lock for a moment.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    // The lock needs a process of its own so that it can be released while the test is blocked
    // inside Run. No destructor runs at _exit; the lock goes when the process ends.
    if (first == 0) {
        auto lock = platform::InstanceLock::TryAcquire(run.RuntimeFolder() /
                                                       platform::kInstanceLockFileName);
        const char byte = lock.acquired() ? 1 : 0;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        ::usleep(200 * 1000);
        ::_exit(0);
    }
    char byte = 0;
    // Waits until the lock is really held. Otherwise the run could start first and take the lock
    // itself, and the test would pass without the second copy ever having to wait.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);

    EXPECT_EQ(run.Run({"x.eml"}), std::optional<int>(0));
    int status = 0;
    ::waitpid(first, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // There is no "E" here: finding nobody at the socket is not yet an error, and the copy keeps
    // trying until the lock is free and it can go on as the first.
    EXPECT_EQ(run.Trace(), "WS") << run.Errors();
    EXPECT_EQ(run.Files(), (run.RuntimeFolder() / "work" / "x.eml").string() + "\n");
}

TEST(StartupSequence, ARuntimeFolderTooDeepForTheSocketTakesNoLock) {
    StartupRun run;
    // A Unix socket address has room for 108 bytes of path on Linux. Each round adds 21 characters
    // with the separator, until the folder alone is at least 120 long.
    std::filesystem::path deep = run.RuntimeFolder();
    while (deep.native().size() < 120) deep /= std::string(20, 'd');
    std::filesystem::create_directories(deep);
    run.GiveRuntimeFolder(deep);
    // Two copies in turn: neither holds a lock that nobody serves, so both open their window.
    EXPECT_EQ(run.Run({"a.eml"}), std::optional<int>(0));
    // This stays held during the second run, which must open its window all the same: where the
    // socket cannot be served, a held lock does not make a start the second copy.
    auto lock = platform::InstanceLock::TryAcquire(deep / platform::kInstanceLockFileName);
    EXPECT_EQ(run.Run({"b.eml"}), std::optional<int>(0));
    // Both runs append to the same trace, and each reports the error first, then shows its window
    // and saves.
    EXPECT_EQ(run.Trace(), "EWSEWS");
    EXPECT_NE(run.Errors().find("no private runtime folder"), std::string::npos) << run.Errors();
}

TEST(StartupSequence, AFirstCopyThatNeverAnswersEndsTheSecondWithAnError) {
    StartupRun run;
    auto lock =
        platform::InstanceLock::TryAcquire(run.RuntimeFolder() / platform::kInstanceLockFileName);
    ASSERT_TRUE(lock.acquired());
    // A listener that queues connections but never reads or answers.
    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket = (run.RuntimeFolder() / platform::kHandOverSocketFileName).string();
    // The address was zeroed and one byte is left out of the copy, so the path stays terminated.
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel queues connections for a listening socket even if nobody accepts them. The run
    // can therefore connect and send, and it is the missing reply that has to end it.
    ASSERT_EQ(::listen(listener, 4), 0);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run.Run({"x.eml"}), std::optional<int>(app::kExitFailed));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // The lock is still held, so the run may not open a window of its own as it does when the
    // first copy lets go; it reports the error and saves nothing.
    EXPECT_EQ(run.Trace(), "E");
    ::close(listener);
}

TEST(StartupUsage, NamesTheProgramInTheSynopsisAndTheExamples) {
    const std::string text = app::CommandLineUsageText("postrel");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(text.rfind("Usage of command line converter:\npostrel -in \"inputFile\"", 0), 0u);
    EXPECT_NE(
        text.find("\n3) postrel -in \"c:\\in\\file.jpg\" -out \"d:\\results\" -aspect -w 800"),
        std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace
