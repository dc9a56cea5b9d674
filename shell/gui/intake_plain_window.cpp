/*
 * Ties a plain main window to intake_: paths from the window's path taker and from drops go in,
 * found files come back through addFiles, and the number of running scans goes out as a signal.
 * Closing the window stops the scans, and so does destroying this object.
 */
#include "shell/gui/intake_plain_window.h"

#include <QEvent>

#include "app/gui/guarded_application.h"
#include "app/gui/main_window_plain.h"
#include "shell/gui/drop_handler.h"

namespace shell {

PlainWindowIntake* PlainWindowIntake::Install(PlainMainWindow& window,
                                              std::chrono::milliseconds waitPerFile) {
    return new PlainWindowIntake(window, waitPerFile);
}

PlainWindowIntake::PlainWindowIntake(PlainMainWindow& window, std::chrono::milliseconds waitPerFile)
    : QObject(&window),
      intake_(
          {waitPerFile, PostToUiThread},
          {[&window](const std::filesystem::path& file, IntakeRoute) { window.addFiles({file}); },
           [this](size_t running) { emit scansRunningChanged(static_cast<int>(running)); }}) {
    window.setPathTaker(
        [this](const std::filesystem::path& path, PlainMainWindow::PathSource source) {
            // Any source other than HandOver is listed as coming from the command line.
            intake_.AddPath(path, source == PlainMainWindow::PathSource::HandOver
                                      ? IntakeRoute::HandOver
                                      : IntakeRoute::CommandLine);
        });
    DropHandler::Install(&window, [this](const std::vector<std::filesystem::path>& paths) {
        intake_.AddDropped(paths);
    });
    window.installEventFilter(this);
}

// Covers a window that is destroyed without a close event.
PlainWindowIntake::~PlainWindowIntake() { intake_.StopScans(); }

bool PlainWindowIntake::eventFilter(QObject* watched, QEvent* event) {
    // The close event is only watched: the base filter returns false, so the window still handles
    // it.
    if (event->type() == QEvent::Close) intake_.StopScans();
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
