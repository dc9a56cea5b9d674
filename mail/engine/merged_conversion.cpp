/*
 * Turns a batch of messages into one output file. Each message is loaded and appended as a section
 * to the chunk files in a temporary job folder, and then the chunks go to the PDF assembly, or the
 * single document is written out as HTML or text. One MergedConversion carries the link rows, the
 * staged attachments and the chunks through these steps. Staging has to be prepared before the
 * first section is built, and staged files are committed after the output has been written.
 * Exceptions are turned into error text at the level of the message where possible, and otherwise
 * at the level of the batch.
 */
#include "mail/engine/merged_conversion.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "mail/attachments/attachment_staging.h"
#include "mail/attachments/staged_commit.h"
#include "mail/engine/attachment_staging_driver.h"
#include "mail/engine/chunk_render.h"
#include "mail/engine/conversion_setup.h"
#include "mail/engine/deferred_release.h"
#include "mail/engine/engine_error.h"
#include "mail/engine/engine_log.h"
#include "mail/engine/html_output_assets.h"
#include "mail/engine/merged_chunks.h"
#include "mail/engine/merged_pdf_assembly.h"
#include "mail/engine/output_step.h"
#include "mail/engine/render_ahead.h"
#include "mail/engine/staged_files_log.h"
#include "mail/engine/work_folders.h"
#include "mail/message/message_loader.h"
#include "mail/page/html_escape.h"
#include "mail/page/message_page.h"
#include "mail/page/recovered_page.h"
#include "platform/files.h"

namespace mail {
namespace {

constexpr const char* kChunkWriteError = "Cannot write combined HTML chunk.";

// Everything one merged conversion holds, for the diagnostics written on every way out.
struct MergedConversion {
    LinkContext links;
    StagingContext staging;
    // Set once PrepareStaging has returned; until then sections are built without links or a
    // stager.
    bool staged = false;
    MergedChunks chunks;
    // The renderer of a PDF, when one is found before the chunks are built.
    std::filesystem::path renderer;
    // The first chunk renders while the later ones are built.
    RenderAhead ahead;
};

// The error section of a message; the path and the reason are texts, not markup.
void AppendErrorSection(std::string& buffer, std::string_view what, std::string_view path,
                        std::string_view reason) {
    buffer += "<p class=\"eml-error\">";
    buffer += what;
    AppendEscapedHtml(buffer, path);
    buffer += " - ";
    AppendEscapedHtml(buffer, reason);
    buffer += "</p>";
}

// A fragment that failed leaves nothing staged behind: its rows go and its staged files are
// deleted, so that neither the pass nor the commit sees them.
void DropMessageAttachments(MergedConversion& c, int32_t position) {
    // Sections are built in batch order, so the rows of the message that just failed are the last
    // ones and popping from the back reaches all of them.
    auto& entries = c.links.entries;
    while (!entries.empty() && entries.back().messageNumber == position) entries.pop_back();
    // The grid can be shorter than the batch, in which case this position has no records to undo.
    if (static_cast<size_t>(position) >= c.staging.grid.size()) return;
    for (StagedAttachmentRecord& record : c.staging.grid[static_cast<size_t>(position)]) {
        if (record.status == kStaged) FailStagedAttachment(record.tempPath, record);
    }
}

// Builds the fragment of a loaded message into section; false with the reason in error when
// it cannot be built, also when building it throws.
bool BuildLoadedSection(MergedConversion& c, const LoadedMessage& loaded, int32_t position,
                        const ConversionSetup& setup, std::string& section, std::string& error,
                        uint64_t& inlineBytes) {
    // The page options point at the stager, so it is declared outside the block that fills it and
    // lives until the fragment is built.
    std::optional<MessageStager> stager;
    if (c.staged) {
        c.links.messageNumber = position;
        stager.emplace(c.staging, loaded);
    }
    // The prefix carries the batch position, \"m12_\" for position 12, so no two messages of the
    // batch share one.
    const PageOptions page =
        MakePageOptions(setup, "m" + std::to_string(position) + "_", loaded,
                        stager ? &c.links : nullptr, stager ? &*stager : nullptr);
    try {
        return BuildMessageFragment(loaded, c.chunks.jobFolder, page, section, &inlineBytes, error);
    } catch (...) {
        error = CurrentExceptionText();
        return false;
    }
}

// One message's section: its fragment, or an error section when it cannot be read or built.
// Nothing a single message does ends the batch.
void AppendMessageSection(MergedConversion& c, const char* path, int32_t position,
                          const ConversionSetup& setup) {
    // Opens the section before the message is even loaded and closes it on every normal way
    // through, so a message that fails still has its place in the document and counts toward the
    // chunk's message limit.
    MergedChunks& chunks = c.chunks;
    chunks.buffer += kSectionStart;
    chunks.messageLists.back().push_back(position);

    LoadedMessage loaded;
    bool isLoaded = false;
    try {
        isLoaded = LoadMessageFile(path, loaded);
    } catch (...) {
        // The exception text takes the place of the loader's own reason and is shown if no
        // recovered fragment can be built either.
        loaded.error = CurrentExceptionText();
    }
    std::string fragment;
    if (isLoaded) {
        std::string error;
        uint64_t inlineBytes = 0;
        // The fragment is built in a string of its own, so a failure halfway leaves no partial
        // markup in the chunk.
        if (BuildLoadedSection(c, loaded, position, setup, fragment, error, inlineBytes)) {
            chunks.buffer += fragment;
        } else {
            if (c.staged) DropMessageAttachments(c, position);
            AppendErrorSection(chunks.buffer, "Could not render: ", path, error);
        }
        // Also counted after a failed build, which may have set the byte count before it stopped.
        chunks.sizes.back() += inlineBytes;
        chunks.totalBytes += inlineBytes;
    } else {
        // A message that cannot be loaded gets a second chance as a recovered fragment; the error
        // section appears when that fails too.
        bool built = false;
        try {
            built = BuildRecoveredFragment(path, fragment, true);
        } catch (...) {
            // The loader's reason, if there is one, is kept in preference to that of the recovery
            // attempt.
            if (loaded.error.empty()) loaded.error = CurrentExceptionText();
        }
        if (built) {
            chunks.buffer += fragment;
        } else {
            AppendErrorSection(chunks.buffer, "Could not parse: ", path, loaded.error);
        }
    }
    chunks.buffer += kSectionEnd;
    ++chunks.messagesInChunk;
    ++chunks.messageCounts.back();
}

// Builds all sections in batch order. A PDF batch is cut into chunks, while HTML and text stay in
// one file however large, because the later steps take just the first chunk file for them.
bool WriteCombinedDocument(MergedConversion& c, const char* const* paths, int count,
                           const ConversionOptions& options, const ConversionSetup& setup,
                           std::string& error) {
    MergedChunks& chunks = c.chunks;
    StartChunk(chunks);
    for (int i = 0; i < count; ++i) {
        // A skipped entry still uses up its index: with a null at 1, the messages keep positions 0
        // and 2, which the link rows and the lost set are keyed by.
        if (paths[i] == nullptr) continue;
        // Tested before the section is added, so a single message larger than the limit still goes
        // whole into one chunk.
        if (setup.format == OutputFormat::kPdf && ChunkIsFull(chunks)) {
            chunks.buffer += kDocumentEnd;
            if (!FlushChunk(chunks)) {
                error = kChunkWriteError;
                return false;
            }
            // True just once, when the first chunk has been closed and a second one is about to
            // begin. The file is complete by then, so the renderer can read it while building goes
            // on; a batch that fits one chunk does not get here.
            if (chunks.paths.size() == 1 && !c.renderer.empty()) {
                c.ahead.Start(c.renderer, chunks.paths.front(), PartPdfFile(chunks.jobFolder, 0),
                              ChunkTimeBudget(chunks.sizes.front()));
            }
            StartChunk(chunks);
        }
        AppendMessageSection(c, paths[i], i, setup);
        // Keeps the memory in use low on long chunks; the flushed bytes move from the buffer to
        // the chunk's size, so ChunkIsFull still sees the same sum.
        if (chunks.buffer.size() >= kChunkFlushBytes && !FlushChunk(chunks)) {
            error = kChunkWriteError;
            return false;
        }
        if (options.progress != nullptr) options.progress(options.progressUser, i, count);
    }
    chunks.buffer += kDocumentEnd;
    if (!FlushChunk(chunks)) {
        error = kChunkWriteError;
        return false;
    }
    EngineLog("mailvane: merged %d message(s) -> %zu html chunk(s), %llu bytes", count,
              chunks.paths.size(), static_cast<unsigned long long>(chunks.totalBytes));
    return true;
}

bool RunMerged(MergedConversion& c, const char* const* paths, int count,
               const std::filesystem::path& output, const ConversionOptions& options,
               const ConversionSetup& setup, const char* rendererPath, DeferredRelease& release,
               std::string& error) {
    const std::filesystem::path& job = c.chunks.jobFolder;
    platform::EnsureFolder(job / "assets");
    if (setup.staged) {
        PrepareStaging(setup, job, output, true, c.links, c.staging);
        c.staged = true;
    }

    if (setup.format == OutputFormat::kPdf) {
        // A missing renderer is not reported here, because AssembleMergedPdf chooses again and
        // returns the reason; until then it just means that no chunk is rendered early.
        std::string ignored;
        c.renderer = ChooseRenderer(rendererPath, ignored);
    }
    if (!WriteCombinedDocument(c, paths, count, options, setup, error)) return false;

    if (setup.format == OutputFormat::kPdf) {
        return AssembleMergedPdf(c.chunks, count, output, options, setup, rendererPath, c.links,
                                 c.staging, &c.ahead, &release, error);
    }
    // The one chunk there is, as splitting is limited to PDF output.
    const std::filesystem::path& document = c.chunks.paths.front();
    if (setup.format == OutputFormat::kHtml) {
        if (!WriteHtmlOutput(document, job / "assets", output, error)) return false;
        // Comes after the page is written, so a failed write leaves the staged files uncommitted.
        if (c.staged) CommitStagedAttachments(c.staging);
        return true;
    }
    return ExportText(document, output, error);
}

}  // namespace

bool ConvertMerged(const char* const* paths, int count, const std::filesystem::path& output,
                   const ConversionOptions& options, const char* rendererPath) {
    std::string error;
    bool ok = false;
    try {
        const ConversionSetup setup = MakeConversionSetup(options);
        // Declared before the job folder, so that what it frees is freed while the folder is
        // removed.
        DeferredRelease release;
        ScopedWorkFolder job(CreateJobFolder());
        if (job.path().empty()) {
            SetLastEngineError("Cannot create temp directory.");
            return false;
        }
        // Declared after the job folder and so destroyed before it, early render included.
        MergedConversion conversion;
        conversion.chunks.jobFolder = job.path();
        conversion.chunks.pageBreak = options.pageBreak;
        // Caught here rather than in the outer block, so that the attachment log below is written
        // after a failure too.
        try {
            ok = RunMerged(conversion, paths, count, output, options, setup, rendererPath, release,
                           error);
        } catch (...) {
            error = CurrentExceptionText();
            ok = false;
        }
        // Logging must not turn a finished conversion into a failed one, so what it throws is
        // dropped.
        try {
            LogAttachmentFiles(conversion.staging, options.attachmentMode, options.format,
                               "mailvane");
        } catch (...) {
        }
    } catch (...) {
        error = CurrentExceptionText();
        ok = false;
    }
    // After a PDF that lost messages the partial-result text stays for the caller.
    SetLastEngineError(error);
    return ok;
}

}  // namespace mail
