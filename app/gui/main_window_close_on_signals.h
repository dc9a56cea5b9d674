#pragma once

class QWidget;

namespace app {

// SIGTERM and SIGINT close the window as its close box does (so what a close saves is saved).
// False when the signals could not be watched.
bool CloseOnStopSignals(QWidget* window);

}  // namespace app
