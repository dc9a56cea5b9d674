// "cid:" references on hostile and on large bodies. Replacing the references of thousands of
// inline pictures whose Content-IDs share a long prefix, and asking whether a body refers to a
// long Content-ID when one token runs through many "cid:", should both grow linearly with the
// input.
#include <benchmark/benchmark.h>

#include <string>

#include "mail/attachments/content_id_references.h"
#include "mail/page/cid_references.h"

namespace {

void BM_ReplaceIdsSharingAPrefix(benchmark::State& state) {
    const std::string prefix(200, 'p');
    mail::ContentIdMap map;
    std::string html;
    for (int64_t i = 0; i < state.range(0); ++i) {
        const std::string id = prefix + std::to_string(i) + "@x";
        map[id] = "assets/asset_" + std::to_string(i + 1) + ".png";
        html += "<p><img src=\"cid:" + id + "\"></p>";
    }
    for (auto _ : state) benchmark::DoNotOptimize(mail::ReplaceCidReferences(html, map));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(html.size()));
}

// n "cid:" in a row, then a Content-ID of n bytes: every "cid:" starts a token that runs to the
// end of that id.
void BM_ReferencesInsideOneLongToken(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    const std::string id(n, 'x');
    std::string body;
    for (size_t i = 0; i < n; ++i) body += "cid:";
    body += id + "\"";
    for (auto _ : state) {
        mail::ContentIdReferences references(body, {id.size()});
        benchmark::DoNotOptimize(references.IsReferenced(id));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}

BENCHMARK(BM_ReplaceIdsSharingAPrefix)
    ->RangeMultiplier(4)
    ->Range(1024, 65536)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReferencesInsideOneLongToken)
    ->RangeMultiplier(4)
    ->Range(4096, 262144)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
