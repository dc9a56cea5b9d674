#pragma once

namespace app {

// The program's one log writer. Texts are UTF-8; either argument may be null.
void WriteLogLine(const char* tag, const char* text);

// printf-style entry: the details are formatted, cut to the log's line limit and written.
void LogEvent(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace app
