/*
 * Renders the chunk files of a combined document to PDF parts one after another and joins the
 * parts into the output. While a chunk renders, the parts before it are already being merged on
 * another thread, and the join writes that prepared merge when it is usable or merges afresh when
 * it is not. The loss record filled by the renders decides which link rows and staged files are
 * left out at the end. A failed attachment pass falls back to listing attachments by name, and a
 * batch that lost some messages still succeeds, with a text saying so.
 */
#include "mail/engine/merged_pdf_assembly.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "mail/attachments/attachment_staging.h"
#include "mail/attachments/staged_commit.h"
#include "mail/engine/chunk_render.h"
#include "mail/engine/engine_log.h"
#include "mail/engine/merge_ahead.h"
#include "mail/engine/renderer_runner.h"
#include "mail/pdf/attachment_pass.h"
#include "mail/pdf/pdf_merge.h"
#include "platform/files.h"
#include "platform/replacement_file.h"

namespace mail {

// Writes the parts to output with the attachment pass over every page: merged when there are
// several, post-processed when there is one (without the rows of lost messages).
// prepared, when not null, holds the parts already merged with these links and this mode.
static bool MergedAttachmentsPass(const std::vector<std::filesystem::path>& parts,
                                  const std::filesystem::path& output, const LinkContext& links,
                                  AttachmentMode attachmentMode, const LostMessageSet& lostSet,
                                  PdfMergeSession* prepared, AttachmentPassCounters& counters,
                                  uint32_t& elapsedMs, std::string& error);

// The merged attachments line of the engine log.
static void LogMergedAttachments(AttachmentMode attachmentMode, int32_t pathCount, size_t rows,
                                 const AttachmentPassCounters& counters, int32_t lostCount, bool ok,
                                 uint32_t elapsedMs);

namespace {

constexpr size_t kPartialResultMax = 511;

uint32_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
}

// Cuts the text to at most max bytes without splitting a UTF-8 sequence.
void CutUtf8(std::string& text, size_t max) {
    // Steps back while the first byte to be cut is a continuation byte. For \"a\" followed by a
    // two-byte character and a limit of 2, byte 2 is a continuation, so the end moves to 1 and
    // just \"a\" is left.
    if (text.size() <= max) return;
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

// The merged pages cannot be built again, so a staged file that went missing since staging is
// corrected in the rows themselves: it is left out of the pass and not linked.
void MarkLostStagedFiles(LinkContext& links, const StagingContext& staging) {
    // Changes rows that the merge thread may read, so it runs after that thread has been joined.
    for (AttachmentLinkEntry& entry : links.entries) {
        if (entry.messageNumber < 0 || entry.attachmentNumber < 0 ||
            entry.status == kStagingFailed) {
            continue;
        }
        const auto m = static_cast<size_t>(entry.messageNumber);
        const auto a = static_cast<size_t>(entry.attachmentNumber);
        // Rows without a record in the grid are left as they are.
        if (m >= staging.grid.size() || a >= staging.grid[m].size()) continue;
        if (staging.grid[m][a].status != kStagingFailed) continue;
        entry.status = kStagingFailed;
        entry.inFolder = false;
        entry.link.clear();
    }
}

// Writes a prepared merge session; its time and counters as MergePdfParts gives them.
bool WritePrepared(PdfMergeSession& prepared, const std::filesystem::path& output,
                   AttachmentPassCounters* counters, uint32_t& elapsedMs, std::string& error) {
    // Time and counters are taken after a failed write as well, since the callers log them either
    // way.
    const bool written = prepared.Write(output, error);
    if (counters != nullptr) *counters = prepared.counters();
    elapsedMs = prepared.elapsedMs();
    return written;
}

// Joins the parts without attachments: one part is copied, several are merged (or the prepared
// merge of them written).
bool JoinWithoutAttachments(const std::vector<std::filesystem::path>& parts,
                            const std::filesystem::path& output, PdfMergeSession* prepared,
                            uint32_t& elapsedMs, std::string& error) {
    // A single part has no prepared merge, as the caller asks for one just when there are several.
    if (parts.size() == 1) {
        EngineLog("mailvane: single part, no merge needed");
        if (platform::CopyFileOver(parts.front(), output)) return true;
        EngineLog("mailvane: single part copy FAILED");
        error = "Cannot write the combined PDF.";
        return false;
    }
    EngineLog("mailvane: merge start: %zu part(s)", parts.size());
    if (prepared != nullptr ? WritePrepared(*prepared, output, nullptr, elapsedMs, error)
                            : MergePdfParts(parts, output, nullptr, kAttachmentModeNames, nullptr,
                                            nullptr, elapsedMs, error)) {
        return true;
    }
    EngineLog("mailvane: merge FAILED in %" PRIu32 " ms: %s", elapsedMs, error.c_str());
    return false;
}

// Joins the parts with the attachment pass, and with attachment names only when that fails.
bool JoinWithAttachments(const std::vector<std::filesystem::path>& parts,
                         const std::filesystem::path& output, const ConversionSetup& setup,
                         int32_t pathCount, LinkContext& links, StagingContext& staging,
                         const LossRecord& losses, PdfMergeSession* prepared, uint32_t& elapsedMs,
                         std::string& error) {
    // The lost set holds one flag per batch position, so the number of true flags is the number of
    // lost messages.
    const auto lostCount =
        static_cast<int32_t>(std::count(losses.lostSet.begin(), losses.lostSet.end(), true));
    // Has to come before the pass, so that no link is written to a staged file that has since
    // disappeared.
    if (RevalidateStagedFiles(staging) > 0) {
        MarkLostStagedFiles(links, staging);
        // The prepared pages were linked to files that are gone.
        prepared = nullptr;
    }
    if (parts.size() == 1) {
        EngineLog("mailvane: single part, attachments pass");
    } else {
        EngineLog("mailvane: merge start: %zu part(s)", parts.size());
    }

    const AttachmentMode mode = setup.attachmentMode;
    AttachmentPassCounters counters;
    const auto start = std::chrono::steady_clock::now();
    bool passed = MergedAttachmentsPass(parts, output, links, mode, losses.lostSet, prepared,
                                        counters, elapsedMs, error);
    // With this setting a pass that worked is treated as failed, which sends the batch through the
    // names retry below.
    if (passed && setup.settings.failAttachPass) passed = false;
    LogMergedAttachments(mode, pathCount, links.entries.size(), counters, lostCount, passed,
                         MillisecondsSince(start));
    if (passed) {
        // Runs after the pass has succeeded and is given the lost set, as those messages have no
        // pages in the output.
        CommitStagedAttachments(staging, &losses.lostSet);
        return true;
    }

    // The batch is still delivered, with its attachments listed by name; nothing is committed.
    const std::string firstError = error;
    AttachmentPassCounters retryCounters;
    std::string retryError;
    const auto retryStart = std::chrono::steady_clock::now();
    // The prepared session was built for the other mode and may already have been written, so the
    // retry merges the parts afresh into the same path.
    const bool retried =
        MergedAttachmentsPass(parts, output, links, kAttachmentModeNames, losses.lostSet, nullptr,
                              retryCounters, elapsedMs, retryError);
    LogMergedAttachments(kAttachmentModeNames, pathCount, links.entries.size(), retryCounters,
                         lostCount, retried, MillisecondsSince(retryStart));
    if (retried) return true;
    EngineLog("mailvane: merge FAILED in %" PRIu32 " ms (attachments pass and names retry)",
              elapsedMs);
    // The retry's reason is the more recent one; the first is used when the retry gave none.
    error = retryError.empty() ? firstError : retryError;
    return false;
}

}  // namespace

// Lost messages are handled in two ways: the merge takes the lost set itself, while the
// single-part pass has no such parameter and gets a link context with their rows already removed.
bool MergedAttachmentsPass(const std::vector<std::filesystem::path>& parts,
                           const std::filesystem::path& output, const LinkContext& links,
                           AttachmentMode attachmentMode, const LostMessageSet& lostSet,
                           PdfMergeSession* prepared, AttachmentPassCounters& counters,
                           uint32_t& elapsedMs, std::string& error) {
    // Whether there are several parts decides the route, and a prepared session matters on that
    // route alone.
    if (parts.size() != 1) {
        if (prepared != nullptr)
            return WritePrepared(*prepared, output, &counters, elapsedMs, error);
        return MergePdfParts(parts, output, &links, attachmentMode, &lostSet, &counters, elapsedMs,
                             error);
    }
    const auto start = std::chrono::steady_clock::now();
    bool passed;
    int32_t skipped = 0;
    // Without a lost message the links are passed on as they are, which saves copying the rows.
    if (std::find(lostSet.begin(), lostSet.end(), true) == lostSet.end()) {
        passed =
            PostProcessRenderedPdf(parts.front(), output, links, attachmentMode, counters, error);
    } else {
        LinkContext kept;
        // The filtered context needs the same token as the full one, as the part was rendered with
        // links made from that.
        kept.linkToken = links.linkToken;
        for (const AttachmentLinkEntry& entry : links.entries) {
            if (IsLostMessage(&lostSet, entry.messageNumber)) {
                ++skipped;
            } else {
                kept.entries.push_back(entry);
            }
        }
        passed =
            PostProcessRenderedPdf(parts.front(), output, kept, attachmentMode, counters, error);
    }
    // Set after the pass, which is handed the same counters and could overwrite an earlier value.
    counters.lost_skipped = skipped;
    elapsedMs = MillisecondsSince(start);
    return passed;
}

void LogMergedAttachments(AttachmentMode attachmentMode, int32_t pathCount, size_t rows,
                          const AttachmentPassCounters& counters, int32_t lostCount, bool ok,
                          uint32_t elapsedMs) {
    EngineLog(
        "mailvane: merged attachments: mode=%d messages=%d attachments=%zu own=%d unmatched=%d "
        "removed=%d foreign=%d folder=%d embedded=%d embedded_files=%d unlinked=%d "
        "downgraded=%d lost_messages=%d lost_skipped=%d %s in %" PRIu32 " ms",
        attachmentMode, pathCount, rows, counters.own, counters.unmatched, counters.removed,
        counters.foreign, counters.folder, counters.embedded, counters.embedded_files,
        counters.unlinked, counters.downgraded, lostCount, counters.lost_skipped,
        ok ? "ok" : "FAILED", elapsedMs);
}

// Returns true for a partial result as well; error is then not empty and tells how many messages
// are missing. On false nothing has been renamed to the output path.
bool AssembleMergedPdf(const MergedChunks& chunks, int32_t pathCount,
                       const std::filesystem::path& output, const ConversionOptions& options,
                       const ConversionSetup& setup, const char* rendererPath, LinkContext& links,
                       StagingContext& staging, RenderAhead* renderAhead, DeferredRelease* release,
                       std::string& error) {
    ChunkRenderState state;
    state.renderer = ChooseRenderer(rendererPath, error);
    if (state.renderer.empty()) return false;
    state.ahead = renderAhead;
    state.jobFolder = chunks.jobFolder;
    state.chunkCount = static_cast<uint32_t>(chunks.paths.size());
    // One flag per batch position, skipped entries included, so a message's position is its index
    // here.
    state.losses.lostSet.assign(static_cast<size_t>(std::max(pathCount, 0)), false);
    const uint32_t failChunk = setup.settings.failChunk;
    const uint32_t failChunkOnce = setup.settings.failChunkOnce;

    const uint32_t n = state.chunkCount;
    // The parts of the chunks rendered so far are merged while the next chunk renders.
    const bool withAttachments = AnyAttachmentNotFailed(links);
    std::shared_ptr<MergeAhead> ahead;
    // With one chunk there is no later render to overlap with, so no session is made ahead of
    // time.
    if (n > 1) {
        ahead = std::make_shared<MergeAhead>(
            withAttachments ? &links : nullptr,
            withAttachments ? setup.attachmentMode : kAttachmentModeNames);
    }
    // Freeing the merged documents overlaps what comes after, such as removing the job folder.
    struct ReleaseOnExit {
        // Holds a reference to the pointer, so it sees a reset made later. Being declared after
        // the pointer, it is destroyed first and can still hand the object over on each return
        // below.
        DeferredRelease* release;
        std::shared_ptr<MergeAhead>& ahead;
        ~ReleaseOnExit() {
            if (release != nullptr && ahead) release->Give(std::move(ahead));
        }
    } releaseOnExit{release, ahead};
    // Chunks are numbered from 1 here, so a failChunk or failChunkOnce of 0 matches none of them.
    for (uint32_t k = 1; k <= n; ++k) {
        const size_t index = k - 1;
        if (ahead) {
            // The messages before this chunk's first one are all rendered or lost by now.
            const std::vector<int32_t>* messages =
                index < chunks.messageLists.size() ? &chunks.messageLists[index] : nullptr;
            // If this chunk's list begins with position 200, the attachments of messages 0 to 199
            // can be embedded now. An empty or absent list gives 0, which settles nothing.
            const int32_t settled =
                messages != nullptr && !messages->empty() ? messages->front() : 0;
            // In the first round there are no parts yet and this returns at once; after that, each
            // call hands over what the previous render added.
            ahead->Continue(state.parts, state.losses.lostSet, settled);
        }
        ChunkPiece chunk;
        chunk.path = chunks.paths[index];
        chunk.size = index < chunks.sizes.size() ? chunks.sizes[index] : 0;
        if (index < chunks.messageCounts.size() && index < chunks.messageLists.size()) {
            chunk.messageCount = chunks.messageCounts[index];
            chunk.messages = chunks.messageLists[index];
        }
        chunk.aligned = true;
        uint32_t retryBudget = ChunkRetryBudget(chunk.size, setup.settings.retryBudgetSeconds);
        RenderChunk(state, chunk, k, 0, k == failChunk, k == failChunkOnce, retryBudget);
        // Continues the count of the building phase: 500 paths in 3 chunks report 501, 502 and 503
        // of 503.
        if (options.progress != nullptr) {
            options.progress(options.progressUser, pathCount + static_cast<int>(k),
                             pathCount + static_cast<int>(n));
        }
    }

    const LossRecord& losses = state.losses;
    PdfMergeSession* prepared = nullptr;
    // Finish joins the worker, so the links may be changed from here on. A null result is no error
    // and makes the join merge the parts itself.
    if (ahead && state.parts.size() > 1) {
        prepared = ahead->Finish(state.parts, losses.lostSet);
    } else {
        // With fewer than two parts there is nothing to merge. The destructor waits for the
        // worker, so it no longer reads the links when the join changes them.
        ahead.reset();
    }
    // Losing some chunks is tolerated, but without a single part there is nothing to deliver.
    if (state.parts.empty()) {
        EngineLog("mailvane: merged render FAILED, all %" PRIu32 " chunk(s) lost", n);
        error =
            losses.firstError.empty() ? "Merged PDF render produced nothing." : losses.firstError;
        return false;
    }

    // The combined PDF is written beside the output and renamed into place, so that a link at
    // the output path is replaced, never written through.
    platform::ReplacementFile combined(output);
    if (!combined.valid()) {
        error = "Cannot write the combined PDF.";
        return false;
    }
    uint32_t elapsedMs = 0;
    const bool joined =
        withAttachments
            ? JoinWithAttachments(state.parts, combined.path(), setup, pathCount, links, staging,
                                  losses, prepared, elapsedMs, error)
            : JoinWithoutAttachments(state.parts, combined.path(), prepared, elapsedMs, error);
    // Returning without Commit leaves the file at the output path as it was.
    if (!joined) return false;
    if (!combined.Commit()) {
        error = "Cannot write the combined PDF.";
        return false;
    }

    // A names retry that worked can leave the first pass's reason in error, and the caller
    // publishes this text even on success.
    error.clear();
    if (losses.lostBlocks == 0) {
        EngineLog("mailvane: merged render ok: %zu part(s) of %" PRIu32
                  " chunk(s) joined in %" PRIu32 " ms",
                  state.parts.size(), n, elapsedMs);
        return true;
    }
    EngineLog("mailvane: merged render PARTIAL: %zu part(s) of %" PRIu32
              " chunk(s) joined, %d block(s) / %d message(s) lost, first error: %s",
              state.parts.size(), n, losses.lostBlocks, losses.lostMessages,
              losses.firstError.c_str());
    // The count comes first, so cutting the text to its limit shortens the render error at the end
    // and not the message itself.
    error = std::to_string(losses.lostMessages) +
            " message(s) could not be rendered and are missing from the combined PDF: " +
            losses.firstError;
    CutUtf8(error, kPartialResultMax);
    return true;
}

}  // namespace mail
