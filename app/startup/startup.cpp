#include "app/startup/startup.h"

#include <sys/un.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/crash/crash_handlers.h"
#include "app/log/app_log.h"
#include "app/log/engine_log_sink.h"
#include "app/settings/settings_load_save.h"
#include "app/settings/settings_record.h"
#include "app/startup/startup_road.h"
#include "app/startup/throw_logger.h"
#include "app/startup/usage_text.h"
#include "app/texts/locale_manager.h"
#include "app/texts/text_codec.h"
#include "platform/instance_lock.h"
#include "platform/runtime_folder.h"

namespace app {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

std::string ProgramName(int argc, const char* const* argv) {
    if (argc < 1 || argv[0] == nullptr) return "postrel";
    return std::filesystem::path(argv[0]).filename().string();
}

// A Unix socket address holds at most sizeof sun_path - 1 bytes of path.
bool FitsSocketAddress(const std::filesystem::path& socket) {
    return socket.native().size() < sizeof(sockaddr_un{}.sun_path);
}

template <typename Function, typename Fallback>
auto CallOr(const Function& hook, const Fallback& fallback) {
    return hook ? hook() : fallback();
}

// A second copy: hands its files to the running one and ends (a value), or finds the running
// copy gone before any connection was made and holds the lock itself (nullopt).
std::optional<int> HandOver(const StartupHooks& hooks, const std::filesystem::path& socket,
                            const std::vector<std::filesystem::path>& files,
                            const std::function<void(const std::string&)>& printError,
                            std::optional<platform::InstanceLock>& lock,
                            const std::filesystem::path& lockFile) {
    if (files.empty()) return kExitOk;
    // The running copy stops serving the socket before it lets go of the lock, so a copy that
    // starts in between reaches no one: it then takes the lock and opens its own window.
    auto takeLock = [&] {
        platform::InstanceLock retry = platform::InstanceLock::TryAcquire(lockFile);
        if (!retry.acquired()) return false;
        lock.emplace(std::move(retry));
        return true;
    };
    platform::HandOverClientOptions options = hooks.handOver;
    options.keepTrying = [&] { return !takeLock(); };
    const platform::HandOverResult result = platform::HandOverPaths(socket, files, options);
    if (result.ok()) return kExitOk;
    if (!result.reached && (lock->acquired() || takeLock())) return std::nullopt;
    for (const std::string& error : result.errors) {
        printError("postrel: the running copy did not take a file: " + error);
    }
    return kExitFailed;
}

}  // namespace

bool HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

int RunStartup(int argc, const char* const* argv, const StartupHooks& hooks) {
    const auto printError = hooks.printError ? hooks.printError : [](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
    };
    CallOr(hooks.installCrashHandlers, [] { InstallCrashHandlers(); });

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    CommandLineOptions options;
    options.Parse(arguments);

    CallOr(hooks.loadSettings, [] { LoadSettings(); });
    InstallThrowLogger();
    const std::u16string& language = GetSettings().Locale;
    LogEvent("app.start", "lang=%s cmdline=%d",
             language.empty() ? "-" : texts::Utf16ToUtf8(language).c_str(), options.tokenCount);
    ConnectEngineLogToAppLog();

    const bool display = CallOr(hooks.hasDisplay, [] { return HasDisplay(); });
    switch (ChooseStartupRoad(options)) {
        case StartupRoad::PictureConversion:
            if (!hooks.runPictureConversion) {
                printError("postrel: picture conversion is not available in this build");
                return kExitFailed;
            }
            return hooks.runPictureConversion(options);
        case StartupRoad::UsageThenWindow: {
            const std::string usage = CommandLineUsageText(ProgramName(argc, argv));
            if (!display) {
                printError(usage);
                return kExitUsageNoDisplay;
            }
            if (hooks.prepareWindow) hooks.prepareWindow();
            if (hooks.showUsageBox) hooks.showUsageBox(usage);
            break;
        }
        case StartupRoad::Window:
            break;
    }

    WindowRequest request;
    for (const std::filesystem::path& file : FileArguments(arguments)) {
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(file, error);
        request.files.push_back(error ? file : absolute);
    }

    // One copy per user: the lock is held until the process ends.
    // A lock without a socket to serve would turn every later copy away with its files, so a
    // runtime folder too deep for the socket's address is used as if there were none.
    std::filesystem::path runtime =
        CallOr(hooks.runtimeFolder, [] { return platform::RuntimeFolder(); });
    if (!runtime.empty() && !FitsSocketAddress(runtime / platform::kHandOverSocketFileName)) {
        runtime.clear();
    }
    std::optional<platform::InstanceLock> lock;
    if (!runtime.empty()) {
        const std::filesystem::path lockFile = runtime / platform::kInstanceLockFileName;
        lock.emplace(platform::InstanceLock::TryAcquire(lockFile));
        const std::filesystem::path socket = runtime / platform::kHandOverSocketFileName;
        if (lock->state() == platform::InstanceLock::State::HeldElsewhere) {
            if (std::optional<int> exitCode =
                    HandOver(hooks, socket, request.files, printError, lock, lockFile)) {
                return *exitCode;
            }
        }
        if (lock->acquired()) request.handOverSocket = socket;
    }

    if (!display) {
        printError(
            "postrel: cannot open the window: no display (DISPLAY, WAYLAND_DISPLAY and "
            "QT_QPA_PLATFORM are all unset).\nRun it in a desktop session, or convert pictures "
            "with -in and -out (postrel -help lists the options).");
        return kExitFailed;
    }
    if (!hooks.runWindow) {
        printError("postrel: this build has no window");
        return kExitFailed;
    }
    if (request.handOverSocket.empty()) {
        printError("postrel: files opened later will start another window: " +
                   (lock ? lock->error() : std::string("no private runtime folder")));
    }
    if (hooks.prepareWindow) hooks.prepareWindow();

    StopBackgroundThread stopOffers;
    if (!GetSettings().disableUpdates && hooks.startOffers) stopOffers = hooks.startOffers();
    if (hooks.logUiEnvironment) hooks.logUiEnvironment();
    // The stored name itself is handed over, so that a repaired name is what is saved again.
    GetLocaleManager().SelectLanguageByDisplayName(GetSettings().Locale);

    const int exitCode = hooks.runWindow(request);

    if (stopOffers) stopOffers();
    CallOr(hooks.saveSettings, [] { return SaveSettings(); });
    return exitCode;
}

}  // namespace app
