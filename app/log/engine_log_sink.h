#pragma once

namespace app {

// Routes the engine's diagnostics ("mailvane" lines) into the application log.
void ConnectEngineLogToAppLog();

// The sink start-up hands to SetEngineLogSink: writes the engine's line as a log line.
void WriteEngineLogLine(const char* tag, const char* text);

}  // namespace app
