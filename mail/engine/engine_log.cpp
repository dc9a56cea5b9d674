/*
 * Keeps the process-wide sink in one atomic pointer and turns a formatted message into a single
 * line for it.
 */
#include "mail/engine/engine_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "mail/text/utf8.h"

namespace mail {
namespace {

std::atomic<EngineLogSink> g_sink{nullptr};

}  // namespace

void EngineLog(const char* format, ...) {
    // Loaded once, so a sink cleared meanwhile cannot become null between the check and the call;
    // a line already under way may still reach the old sink.
    EngineLogSink sink = g_sink.load(std::memory_order_acquire);
    if (sink == nullptr || format == nullptr) return;

    char buffer[kEngineLogLineMax + 2] = {};
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(buffer, kEngineLogLineMax + 1, format, arguments);
    va_end(arguments);
    if (length < 0) buffer[0] = '\0';

    // Repair follows formatting because the cut can fall inside a multi-byte character.
    std::string text = RepairUtf8(buffer);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    sink("mailvane", text.c_str());
}

bool EngineLogActive() { return g_sink.load(std::memory_order_acquire) != nullptr; }

}  // namespace mail

void SetEngineLogSink(EngineLogSink sink) { mail::g_sink.store(sink, std::memory_order_release); }
