// Header values full of openers "=?" that never become encoded words, as a hostile or broken
// From line may hold: reading the address list, decoding the text and loading a message with
// such a From should all grow linearly with the length of the value.
#include <benchmark/benchmark.h>

#include <string>

#include "mail/message/address_list.h"
#include "mail/message/message_loader.h"
#include "mail/text/encoded_words.h"

namespace {

std::string BrokenWords(int64_t count) {
    std::string value;
    for (int64_t i = 0; i < count; ++i) value += "=?a?b? ";
    return value + "<ann@example.org>";
}

void BM_ParseAddressListOfBrokenWords(benchmark::State& state) {
    const std::string value = BrokenWords(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(mail::ParseAddressList(value));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(value.size()));
}

void BM_DecodeHeaderTextOfBrokenWords(benchmark::State& state) {
    const std::string value = BrokenWords(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(mail::DecodeHeaderText(value));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(value.size()));
}

void BM_LoadMessageWithBrokenWordsInFrom(benchmark::State& state) {
    const std::string text =
        "From: " + BrokenWords(state.range(0)) + "\r\nSubject: s\r\n\r\nbody\r\n";
    for (auto _ : state) {
        mail::LoadedMessage loaded;
        benchmark::DoNotOptimize(mail::LoadMessageText(text, loaded));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_ParseAddressListOfBrokenWords)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DecodeHeaderTextOfBrokenWords)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_LoadMessageWithBrokenWordsInFrom)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
