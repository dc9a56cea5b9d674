#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/engine/renderer_runner.h"
#include "mail/pdf/attachment_pass_types.h"

namespace mail {

class RenderAhead;

// How often a failed piece of a chunk may be halved again: eight times isolate every message
// of a full chunk of 200.
inline constexpr int32_t kMaxSplitDepth = 8;
// A failed piece is split only while at least this much retry budget is left.
inline constexpr uint32_t kMinSplitBudgetSeconds = 30;

// The seconds allowed for rendering a chunk of this many bytes: two minutes, one more per whole
// MiB, at most half an hour.
uint32_t ChunkTimeBudget(uint64_t size);

// The messages a merged conversion could not render (fields in this order).
struct LossRecord {
    // Pieces given up, and the messages in them.
    int32_t lostBlocks = 0;
    int32_t lostMessages = 0;
    // The error of the first piece given up.
    std::string firstError;
    // One bit per message of the batch.
    LostMessageSet lostSet;
};

// A chunk file, or a half split off a failed one.
struct ChunkPiece {
    std::filesystem::path path;
    // HTML bytes, plus the inline image bytes of its messages for a whole chunk.
    uint64_t size = 0;
    int32_t messageCount = 0;
    // The batch positions of its messages.
    std::vector<int32_t> messages;
    // messages corresponds to the sections of the file one for one; when not, a lost piece
    // takes every message of the list with it.
    bool aligned = false;
};

// Renders one HTML file into one PDF, as RenderHtmlToPdf does.
using ChunkRenderFunction = bool (*)(const std::filesystem::path& renderer,
                                     const std::filesystem::path& input,
                                     const std::filesystem::path& output, uint32_t timeLimitSeconds,
                                     RendererRunResult& result, std::string& error);

// What the chunk renders of one merged conversion share, in render order.
struct ChunkRenderState {
    std::filesystem::path renderer;
    // Runs the renderer on each piece not rendered ahead; the tests put in runs of a known time.
    ChunkRenderFunction render = &RenderHtmlToPdf;
    std::filesystem::path jobFolder;
    uint32_t chunkCount = 0;
    // Numbers the part PDFs and split files.
    uint32_t partCounter = 0;
    // The part PDFs that rendered, in document order.
    std::vector<std::filesystem::path> parts;
    LossRecord losses;
    // When not null, a whole chunk's render first looks here for a render of its file into its
    // part that was started before.
    RenderAhead* ahead = nullptr;
};

// Renders one chunk (depth 0) or a piece of one into the next part PDF. A failed piece with
// more than one message is split into halves that are rendered in turn, first half first,
// while the retry budget lasts (kMinSplitBudgetSeconds) and the depth is below kMaxSplitDepth;
// otherwise it is given up into the loss record. failChunk makes every attempt fail,
// failChunkOnce only the whole chunk's. Failed attempts below the top level are charged to
// retryBudget; a piece that finds it spent is given up without an attempt, with
// inheritedError, since the renderer reads a limit of 0 as none.
void RenderChunk(ChunkRenderState& state, const ChunkPiece& piece, uint32_t chunkNumber,
                 int32_t depth, bool failChunk, bool failChunkOnce, uint32_t& retryBudget,
                 std::string_view inheritedError = {});

// The part PDF of the given number in folder; the first chunk renders into number 0.
std::filesystem::path PartPdfFile(const std::filesystem::path& folder, uint32_t number);

// Writes the halves of a chunk file "part_NNNNN_a.html" and "_b.html" (numbered by the part
// counter, which it then advances): the head of the file and the first half of its sections,
// the head and the rest. Fills path, size (HTML bytes) and messageCount of both halves. False
// when the file cannot be read, holds fewer than two sections, or a half cannot be written.
bool SplitChunk(const std::filesystem::path& chunk, const std::filesystem::path& jobFolder,
                uint32_t& partCounter, ChunkPiece& first, ChunkPiece& second);

// The retry budget of a chunk: the configured budget when there is one, else twice its time
// budget.
uint32_t ChunkRetryBudget(uint64_t size, const std::optional<uint32_t>& configured);

}  // namespace mail
