/*
 * Gives the engine a plain function as its log sink, which forwards to WriteLogLine.
 */
#include "app/log/engine_log_sink.h"

#include "app/log/app_log.h"
#include "mail/engine/engine.h"

namespace app {

void WriteEngineLogLine(const char* tag, const char* text) { WriteLogLine(tag, text); }

void ConnectEngineLogToAppLog() { SetEngineLogSink(&WriteEngineLogLine); }

}  // namespace app
