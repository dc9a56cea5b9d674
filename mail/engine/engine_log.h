#pragma once

#include <cstddef>

#include "mail/engine/engine.h"

namespace mail {

// The most text one engine log line keeps, in bytes, before it is cut.
inline constexpr size_t kEngineLogLineMax = 1022;

// Formats one diagnostic line (by convention starting "mailvane: ") and hands it to the sink with
// the tag "mailvane". The line is cut at kEngineLogLineMax bytes, ill-formed UTF-8 is repaired and
// control characters become blanks, so the sink always gets exactly one line.
void EngineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when a sink is set: diagnostics that cost work to gather are gathered only then.
bool EngineLogActive();

}  // namespace mail
