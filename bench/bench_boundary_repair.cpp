// Renaming bad multipart boundaries in a refused message, and repairing a message whose attached
// messages end at the delimiters of many multiparts: a message with many nested parts, each with
// its own boundary, should cost time linear in its length, not in its length times the number of
// boundaries.
#include <benchmark/benchmark.h>

#include <string>

#include "mail/message/content_header_repair.h"
#include "mail/message/message_normalizer.h"

namespace {

std::string MessageWithBadBoundaries(int64_t parts) {
    std::string text = "Content-Type: multipart/mixed; boundary=\"top'\"\r\n\r\n";
    for (int64_t i = 0; i < parts; ++i) {
        const std::string b = "b'" + std::to_string(i);
        text += "--top'\r\nContent-Type: multipart/alternative; boundary=\"" + b + "\"\r\n\r\n--" +
                b + "\r\n\r\nIt's Bob's text\r\n--" + b + "--\r\n";
    }
    return text + "--top'--\r\n";
}

void BM_RenameBadBoundaries(benchmark::State& state) {
    const std::string message = MessageWithBadBoundaries(state.range(0));
    for (auto _ : state) {
        std::string text = message;
        mail::RenameBadBoundaries(text);
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(message.size()));
}

BENCHMARK(BM_RenameBadBoundaries)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Each nested multipart holds an attached message, so every delimiter line after it is checked
// against the boundaries declared so far.
std::string MessageWithAttachedMessages(int64_t parts) {
    std::string text = "From: a@x.org\r\nContent-Type: multipart/mixed; boundary=\"top\"\r\n\r\n";
    for (int64_t i = 0; i < parts; ++i) {
        const std::string b = "b" + std::to_string(i);
        text += "--top\r\nContent-Type: multipart/alternative; boundary=\"" + b + "\"\r\n\r\n--" +
                b + "\r\nContent-Type: message/rfc822\r\n\r\nSubject: x\r\n\r\ntext\r\n--" + b +
                "--\r\n";
    }
    return text + "--top--\r\n";
}

void BM_RepairAttachedMessages(benchmark::State& state) {
    const std::string message = MessageWithAttachedMessages(state.range(0));
    for (auto _ : state) {
        std::string repaired;
        mail::RepairMessageText(message, repaired);
        benchmark::DoNotOptimize(repaired);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(message.size()));
}

BENCHMARK(BM_RepairAttachedMessages)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 14)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
