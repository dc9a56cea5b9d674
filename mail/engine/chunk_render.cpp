#include "mail/engine/chunk_render.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <system_error>

#include "mail/engine/engine_log.h"
#include "mail/engine/merged_chunks.h"
#include "mail/engine/render_ahead.h"
#include "mail/engine/renderer_runner.h"
#include "mail/text/text_helpers.h"
#include "platform/files.h"

namespace mail {
namespace {

constexpr uint32_t kMaxChunkSeconds = 1800;
constexpr const char* kForcedFailure = "chunk failed on purpose (MAILVANE_FAIL_CHUNK)";

// "part_" and the number in five digits (more when it needs them), then the suffix.
std::filesystem::path PartFile(const std::filesystem::path& folder, uint32_t number,
                               const char* suffix) {
    char name[48];
    std::snprintf(name, sizeof name, "part_%05u%s", static_cast<unsigned>(number), suffix);
    return folder / name;
}

void GiveUp(LossRecord& losses, const ChunkPiece& piece, std::string_view error) {
    ++losses.lostBlocks;
    losses.lostMessages += piece.messageCount;
    if (losses.firstError.empty()) losses.firstError = error;
    for (int32_t message : piece.messages) {
        if (message >= 0 && static_cast<size_t>(message) < losses.lostSet.size()) {
            losses.lostSet[static_cast<size_t>(message)] = true;
        }
    }
}

// The message lists of the halves: split when the piece's list matches its sections, otherwise
// the whole list for both, so that a lost half never leaves a lost message unmarked.
void AssignHalfLists(const ChunkPiece& piece, ChunkPiece& first, ChunkPiece& second) {
    const size_t a = static_cast<size_t>(first.messageCount);
    if (piece.aligned && first.messageCount >= 0 &&
        a + static_cast<size_t>(second.messageCount) == piece.messages.size()) {
        first.messages.assign(piece.messages.begin(), piece.messages.begin() + a);
        second.messages.assign(piece.messages.begin() + a, piece.messages.end());
        first.aligned = second.aligned = true;
    } else {
        first.messages = second.messages = piece.messages;
        first.aligned = second.aligned = false;
    }
}

}  // namespace

std::filesystem::path PartPdfFile(const std::filesystem::path& folder, uint32_t number) {
    return PartFile(folder, number, ".pdf");
}

uint32_t ChunkTimeBudget(uint64_t size) {
    const uint64_t mebibytes = size / 1048576;
    // Checked before multiplying, so that no size can overflow the product.
    if (mebibytes + 2 >= kMaxChunkSeconds / 60) return kMaxChunkSeconds;
    return static_cast<uint32_t>((mebibytes + 2) * 60);
}

uint32_t ChunkRetryBudget(uint64_t size, const std::optional<uint32_t>& configured) {
    if (configured) return *configured;
    return 2 * ChunkTimeBudget(size);
}

void RenderChunk(ChunkRenderState& state, const ChunkPiece& piece, uint32_t chunkNumber,
                 int32_t depth, bool failChunk, bool failChunkOnce, uint32_t& retryBudget,
                 std::string_view inheritedError) {
    const uint32_t k = chunkNumber;
    const uint32_t n = state.chunkCount;
    const std::filesystem::path part = PartPdfFile(state.jobFolder, state.partCounter++);
    uint32_t limit = ChunkTimeBudget(piece.size);
    if (depth > 0) limit = std::min(limit, retryBudget);
    const unsigned long long size = piece.size;

    std::string error;
    RendererRunResult run;
    bool renderedAhead = false;
    const bool ahead =
        depth == 0 && state.ahead != nullptr &&
        state.ahead->Take(state.renderer, piece.path, part, limit, run, error, renderedAhead);
    if (!ahead) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
    }

    if (depth > 0 && limit == 0) {
        // The runner reads a limit of 0 as none, and no retry may run unbounded.
        error = inheritedError.empty() ? std::string("retry budget spent")
                                       : std::string(inheritedError);
        EngineLog("mailvane: chunk %" PRIu32 "/%" PRIu32
                  " half not rendered, retry budget spent (depth %d, %d message(s), %llu bytes)",
                  k, n, depth, piece.messageCount, size);
    } else {
        const bool forced = failChunk || (failChunkOnce && depth == 0);
        const bool rendered =
            ahead ? renderedAhead
                  : RenderHtmlToPdf(state.renderer, piece.path, part, limit, run, error);
        if (rendered && !forced) {
            state.parts.push_back(part);
            if (depth == 0) {
                EngineLog("mailvane: chunk %" PRIu32 "/%" PRIu32 " ok in %" PRIu32
                          " ms (%llu bytes, budget %" PRIu32 " s)",
                          k, n, run.elapsedMs, size, limit);
            } else {
                EngineLog("mailvane: chunk %" PRIu32 "/%" PRIu32 " half ok in %" PRIu32
                          " ms (depth %d, %d message(s), %llu bytes, budget %" PRIu32 " s)",
                          k, n, run.elapsedMs, depth, piece.messageCount, size, limit);
            }
            return;
        }
        if (forced) error = kForcedFailure;
        EngineLog("mailvane: chunk %" PRIu32 "/%" PRIu32 "%s FAILED in %" PRIu32
                  " ms (exit %" PRIu32 ", timeout %s, %d message(s), %llu bytes, budget %" PRIu32
                  " s): %s",
                  k, n, depth > 0 ? " half" : "", run.elapsedMs, run.exitCode,
                  run.timedOut ? "yes" : "no", piece.messageCount, size, limit, error.c_str());
        // Only failed retries cost budget; the whole chunk's own attempt does not. Part of a
        // second counts as a whole one (also a run that took less than a millisecond), or
        // hundreds of quick failures deep in the tree of a large chunk would go uncharged.
        if (depth > 0) {
            const uint32_t charged = std::max<uint32_t>(1, (run.elapsedMs + 999) / 1000);
            retryBudget -= std::min(retryBudget, charged);
        }
    }

    const uint32_t remaining = retryBudget;
    const bool deeper = depth < kMaxSplitDepth && piece.messageCount > 1;
    if (deeper && remaining < kMinSplitBudgetSeconds) {
        EngineLog("mailvane: chunk %" PRIu32 "/%" PRIu32
                  " retry budget spent, %d message(s) given up",
                  k, n, piece.messageCount);
    }
    ChunkPiece first, second;
    if (deeper && remaining >= kMinSplitBudgetSeconds &&
        SplitChunk(piece.path, state.jobFolder, state.partCounter, first, second)) {
        EngineLog("mailvane: chunk %" PRIu32 "/%" PRIu32
                  " retry: split into %d + %d message(s) (depth %d)",
                  k, n, first.messageCount, second.messageCount, depth + 1);
        AssignHalfLists(piece, first, second);
        RenderChunk(state, first, k, depth + 1, failChunk, false, retryBudget, error);
        RenderChunk(state, second, k, depth + 1, failChunk, false, retryBudget, error);
        return;
    }
    GiveUp(state.losses, piece, error);
}

bool SplitChunk(const std::filesystem::path& chunk, const std::filesystem::path& jobFolder,
                uint32_t& partCounter, ChunkPiece& first, ChunkPiece& second) {
    std::string text;
    if (!platform::ReadWholeFile(chunk, text)) return false;
    std::vector<size_t> starts;
    for (size_t at = text.find(kSectionStart); at != std::string::npos;
         at = text.find(kSectionStart, at + kSectionStart.size())) {
        starts.push_back(at);
    }
    if (starts.size() < 2) return false;
    size_t end = text.size();
    const size_t documentEnd = text.rfind(kDocumentEnd);
    if (documentEnd != std::string::npos && documentEnd >= starts.back()) end = documentEnd;

    const size_t sections = starts.size();
    const size_t middle = sections / 2;
    const std::string_view all(text);
    const std::string_view head = all.substr(0, starts.front());
    std::string firstText(head);
    firstText += all.substr(starts.front(), starts[middle] - starts.front());
    firstText += kDocumentEnd;
    std::string secondText(head);
    secondText += all.substr(starts[middle], end - starts[middle]);
    secondText += kDocumentEnd;

    first.path = PartFile(jobFolder, partCounter, "_a.html");
    second.path = PartFile(jobFolder, partCounter, "_b.html");
    ++partCounter;
    if (!platform::WriteWholeFile(first.path, firstText) ||
        !platform::WriteWholeFile(second.path, secondText)) {
        return false;
    }
    first.size = firstText.size();
    second.size = secondText.size();
    first.messageCount = static_cast<int32_t>(middle);
    second.messageCount = static_cast<int32_t>(sections - middle);
    return true;
}

}  // namespace mail
