#pragma once

namespace app {

// The log writer of the crash path: usable inside a signal handler, on an alternate stack and
// after the heap is gone. It allocates nothing, reads the clock with clock_gettime and the UTC
// offset the normal path last saw, and skips the log lock when another thread holds it (the
// crash may have hit inside a normal line), so it can never hang. It does not rotate.
void WriteLogLineFromSignal(const char* tag, const char* text);

// Makes everything the crash path needs ready (the log path, the product name, the UTC offset);
// called once before the crash hooks are armed.
void PrepareSignalSafeLog();

}  // namespace app
