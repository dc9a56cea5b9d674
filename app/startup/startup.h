#pragma once

// The program's start-up and shutdown: crash hooks, command line, settings, log, then one of
// three roads: the command-line picture converter, the usage text, or the window (as the only
// copy of the program for this user; a second copy hands its files to the first and ends).
// Everything that needs a window comes in as a callback from main(), so this runs and is tested
// without one.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/command_line/command_line_options.h"
#include "platform/hand_over.h"

namespace app {

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;          // a conversion, the hand-over or the window failed
inline constexpr int kExitUsageNoDisplay = 2;  // the usage text went to stderr: no display

// What the window is started with.
struct WindowRequest {
    std::vector<std::filesystem::path> files;  // absolute paths from the command line
    // The hand-over socket the window serves; empty when the single-instance lock could not be
    // used (the window then runs without it).
    std::filesystem::path handOverSocket;
};

// Stops a background thread within its bound; true when it ended in time.
using StopBackgroundThread = std::function<bool()>;

struct StartupHooks {
    // The window-free steps; the program's own by default, replaced by tests.
    std::function<void()> installCrashHandlers;
    std::function<void()> loadSettings;
    std::function<bool()> saveSettings;
    std::function<bool()> hasDisplay;
    std::function<std::filesystem::path()> runtimeFolder;
    platform::HandOverClientOptions handOver;
    std::function<void(const std::string& line)> printError;  // stderr by default

    // The steps main() hands in. An empty one is skipped (the window road fails without
    // runWindow, the converter road without runPictureConversion).
    std::function<int(const CommandLineOptions& options)> runPictureConversion;
    // Shows the usage text in a message box and returns when it is closed.
    std::function<void(const std::string& text)> showUsageBox;
    // Sets up what the window and the usage box need before either runs (the application
    // object); may be called twice (usage box, then window) and must then do nothing more.
    std::function<void()> prepareWindow;
    // Starts the offers thread; called only when updates are on.
    std::function<StopBackgroundThread()> startOffers;
    std::function<void()> logUiEnvironment;
    // Runs the window until it closes; returns the exit code.
    std::function<int(const WindowRequest& request)> runWindow;
};

// True when a window can be shown: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set.
bool HasDisplay();

// Runs the start-up sequence for main()'s arguments and returns the exit code. The settings are
// saved only when the window ran.
int RunStartup(int argc, const char* const* argv, const StartupHooks& hooks);

}  // namespace app
