#pragma once

#include <Magick++.h>

#include <exception>
#include <string>

namespace picture::detail {

// Starts the image library once per process and sets its resource limits, so no picture is
// ever decoded without them.
void EnsureMagickStarted();

// Logs a warning of the image library; warnings never stop an operation.
void LogMagickWarning(const Magick::Warning& warning);

// Whether the image library has a coder of the name that decodes (or encodes). A coder must be
// checked before it is named: naming an unknown one only warns, and the library would then guess
// the format from the bytes.
bool CoderDecodes(const char* name);
bool CoderEncodes(const char* name);

// One line of text from an exception's message (control characters become blanks).
std::string OneLine(const char* text);

// Runs one image-library step: a warning is logged and the step counts as done; an error or
// any other exception gives false with its message in error.
template <class Step>
bool RunMagickStep(const char* what, std::string& error, Step&& step) {
    try {
        step();
        return true;
    } catch (const Magick::Warning& warning) {
        LogMagickWarning(warning);
        return true;
    } catch (const std::exception& failure) {
        error = std::string(what) + ": " + OneLine(failure.what());
        return false;
    }
}

}  // namespace picture::detail
