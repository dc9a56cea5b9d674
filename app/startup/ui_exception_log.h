#pragma once

// The log line of an exception that escaped an event handler.

#include <cstdint>
#include <string>

namespace app {

struct UiExceptionFacts {
    unsigned eventType = 0;    // the event's type number
    uintptr_t receiver = 0;    // the object the event went to; 0 for none
    std::string className;     // the receiver's class (at most 127 characters kept)
    std::string windowTitle;   // the title of the receiver's window (at most 255 kept)
    std::string errorMessage;  // the exception's message (at most 511 kept); empty for none
};

// "msg=0x%04X wParam=0x%08X lParam=0x%08X hwnd=0x%08X id=%d class=%s title=%s text=%s": events
// carry no parameters and objects no control id, so wParam, lParam and id are 0, and hwnd is
// the low 32 bits of the receiver's address.
std::string FormatUiExceptionDetails(const UiExceptionFacts& facts);

// Writes the line as "ui.exception".
void LogUiException(const UiExceptionFacts& facts);

}  // namespace app
