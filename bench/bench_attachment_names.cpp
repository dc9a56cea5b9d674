// Registering many attachments in one folder, as the staging does for each one: sanitise the
// sender's name, then make it unique. Attachments that all share one name should cost about as
// much per attachment as attachments with distinct names, and both should grow linearly, as
// should long names that differ only beyond the length a file name may have.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "mail/attachments/attachment_name_registry.h"
#include "mail/attachments/attachment_names.h"

namespace {

void RegisterAll(benchmark::State& state, const std::vector<std::string>& senderNames) {
    for (auto _ : state) {
        mail::AttachmentNameRegistry registry;
        for (const auto& senderName : senderNames) {
            std::u16string name =
                mail::MakeUniqueName(mail::SanitizeAttachmentName(senderName), registry);
            benchmark::DoNotOptimize(name);
        }
        benchmark::DoNotOptimize(registry.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RegisterSameName(benchmark::State& state) {
    RegisterAll(state, std::vector<std::string>(state.range(0), "Scan from the office.pdf"));
}

void BM_RegisterDistinctNames(benchmark::State& state) {
    std::vector<std::string> senderNames;
    for (int64_t i = 0; i < state.range(0); ++i) {
        senderNames.push_back("Scan " + std::to_string(i) + " from the office.pdf");
    }
    RegisterAll(state, senderNames);
}

// 100 CJK characters fit the 120 units a sanitised name keeps but not the 255 bytes of a file
// name, so all of these names are cut to the same first candidate.
void BM_RegisterNamesDifferingBeyondTheCut(benchmark::State& state) {
    std::string longStem;
    for (int i = 0; i < 100; ++i) longStem += "\xE6\x97\xA5";
    std::vector<std::string> senderNames;
    for (int64_t i = 0; i < state.range(0); ++i) {
        senderNames.push_back(longStem + std::to_string(i) + ".pdf");
    }
    RegisterAll(state, senderNames);
}

BENCHMARK(BM_RegisterSameName)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RegisterDistinctNames)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RegisterNamesDifferingBeyondTheCut)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
