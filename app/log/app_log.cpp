#include "app/log/app_log.h"

#include <cstdarg>
#include <cstdio>

// Placeholder until the log file exists: lines go to standard error.
void WriteLogLine(const char* tag, const char* text) {
    std::fprintf(stderr, "%s | %s\n", tag ? tag : "", text ? text : "");
}

void LogEvent(const char* tag, const char* format, ...) {
    if (!format) return;
    char details[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(details, sizeof details, format, args);
    va_end(args);
    WriteLogLine(tag, details);
}
