// The program's entry: wires the start-up sequence to the window, the usage box, the offers
// thread and the picture converter.

#include <QCoreApplication>
#include <QPointer>

#include <cstdio>
#include <memory>
#include <string>

#include "app/gui/guarded_application.h"
#include "app/gui/main_window_close_on_signals.h"
#include "app/gui/report_bug_dialog.h"
#include "app/gui/ui_environment_log.h"
#include "app/gui/usage_box.h"
#include "app/settings/settings_record.h"
#include "app/startup/offers_thread.h"
#include "app/startup/startup.h"
#include "offers/gui/update_watch.h"
#include "picture/command_line_conversion.h"
#include "shell/gui/main_window.h"

int main(int argc, char** argv) {
    std::unique_ptr<app::GuardedApplication> application;
    std::unique_ptr<app::OffersThread> offersThread;
    // The window while it runs: the parent of the update watch's notices.
    QPointer<shell::CGendrakeDlg> mainWindow;

    app::StartupHooks hooks;
    // The converter needs no window: it runs before anything of Qt is set up.
    hooks.runPictureConversion = [](const app::CommandLineOptions& options) {
        std::string reason;
        if (picture::RunCommandLineConversion(options, app::GetSettings(), reason) != 0) {
            std::fprintf(stderr, "postrel: %s\n", reason.c_str());
            return app::kExitFailed;
        }
        return app::kExitOk;
    };
    hooks.prepareWindow = [&] {
        // The preview's Qt WebEngine needs shared OpenGL contexts, set before the application.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        if (!application) application = std::make_unique<app::GuardedApplication>(argc, argv);
    };
    hooks.showUsageBox = app::ShowUsageBox;
    hooks.startOffers = [&]() -> app::StopBackgroundThread {
        app::OffersThreadOptions options = app::ProgramOffersThreadOptions(app::PostToUiThread);
        offers::ConnectUpdateNotices(options, [&mainWindow] { return mainWindow.data(); });
        offersThread = app::OffersThread::Start(std::move(options));
        return [&offersThread] { return offersThread->Stop(); };
    };
    hooks.logUiEnvironment = app::LogUiEnvironment;
    hooks.runWindow = [&](const app::WindowRequest& request) {
        shell::MainWindowOptions options;
        // After a crash of the last session the window offers the bug report in its crash mode.
        options.crashOffer = [](QWidget* parent) { app::OfferCrashReport(parent); };
        options.loadPromotions = !app::GetSettings().disableUpdates;
        shell::CGendrakeDlg window(std::move(options));
        mainWindow = &window;
        app::CloseOnStopSignals(&window);
        window.show();
        std::string error;
        // The window lists the command line's paths and those of later copies through the
        // intake, and serves the hand-over socket while it is open.
        if (!window.initialise(request.files, request.handOverSocket, error)) {
            std::fprintf(stderr, "postrel: files of other copies cannot be taken: %s\n",
                         error.c_str());
        }
        const int result = application->exec();
        mainWindow = nullptr;
        return result;
    };

    const int exitCode = app::RunStartup(argc, argv, hooks);
    offersThread.reset();
    application.reset();
    return exitCode;
}
