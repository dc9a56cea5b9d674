/*
 * Keeps one error string per thread, so a failure on one thread cannot overwrite what another
 * reads. The pointer GetLastEngineError returns points into that string.
 */
#include "mail/engine/engine_error.h"

#include <exception>
#include <string>

#include "mail/engine/engine.h"

namespace mail {
namespace {

std::string& ThreadError() {
    thread_local std::string text;
    return text;
}

}  // namespace

void SetLastEngineError(std::string_view text) { ThreadError().assign(text); }

std::string CurrentExceptionText() {
    // Rethrowing lets the handlers below sort the exception by type; with none being handled, it
    // would terminate the process.
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unexpected failure.";
    }
}

}  // namespace mail

const char* GetLastEngineError() { return mail::ThreadError().c_str(); }
