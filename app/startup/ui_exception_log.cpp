/*
 * Builds one log line from the facts of an escaped exception: the three texts are cut first, then
 * printed into a buffer sized from what is left of them.
 */
#include "app/startup/ui_exception_log.h"

#include <cstdio>
#include <vector>

#include "app/log/app_log.h"

namespace app {
namespace {

// The limit counts bytes. With limit 127 and a two-byte character at bytes 126 and 127, end steps
// back to 126 and the whole character goes.
std::string Cut(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    // Never cut inside a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

std::string FormatUiExceptionDetails(const UiExceptionFacts& facts) {
    const std::string className = Cut(facts.className, 127);
    const std::string title = Cut(facts.windowTitle, 255);
    const std::string message = Cut(facts.errorMessage, 511);
    // The labels and numbers take at most 91 characters, so 128 also holds the terminator.
    std::vector<char> buffer(128 + className.size() + title.size() + message.size());
    std::snprintf(buffer.data(), buffer.size(),
                  "msg=0x%04X wParam=0x%08X lParam=0x%08X hwnd=0x%08X id=%d class=%s title=%s "
                  "text=%s",
                  facts.eventType, 0u, 0u, static_cast<unsigned>(facts.receiver & 0xFFFFFFFFu), 0,
                  className.c_str(), title.c_str(), message.c_str());
    return buffer.data();
}

void LogUiException(const UiExceptionFacts& facts) {
    WriteLogLine("ui.exception", FormatUiExceptionDetails(facts).c_str());
}

}  // namespace app
