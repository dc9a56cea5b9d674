/*
 * Turns stop signals into an ordinary window close: a socket notifier watches the signal pipe from
 * the event loop, so close() runs there and not in a signal handler.
 */
#include "app/gui/main_window_close_on_signals.h"

#include <QSocketNotifier>
#include <QWidget>

#include "app/startup/stop_signals.h"

namespace app {

bool CloseOnStopSignals(QWidget* window) {
    const int readEnd = app::InstallStopSignalPipe();
    if (readEnd < 0) return false;
    auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window, readEnd] {
        if (app::TakeStopRequests(readEnd)) window->close();
    });
    return true;
}

}  // namespace app
