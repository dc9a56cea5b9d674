#pragma once

// SIGTERM and SIGINT as a request to close the window: the handler writes one byte into a pipe
// (a self-pipe) whose read end the event loop watches, so the window closes as through its close
// box, on the UI thread, and saves what a normal close saves. A second stop signal is not
// caught: the process ends by it.

namespace app {

// Installs the handlers (once) and returns the pipe's read end, non-blocking and close-on-exec;
// -1 when the pipe cannot be made (the signals then keep their default action).
int InstallStopSignalPipe();

// Reads what the pipe holds; true when a stop was requested since the last call.
bool TakeStopRequests(int readEnd);

}  // namespace app
