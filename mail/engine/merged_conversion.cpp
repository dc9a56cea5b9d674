#include "mail/engine/merged_conversion.h"

#include <exception>
#include <string>
#include <string_view>

#include "mail/attachments/attachment_staging.h"
#include "mail/attachments/staged_commit.h"
#include "mail/engine/attachment_staging_driver.h"
#include "mail/engine/conversion_setup.h"
#include "mail/engine/engine_error.h"
#include "mail/engine/engine_log.h"
#include "mail/engine/html_output_assets.h"
#include "mail/engine/merged_chunks.h"
#include "mail/engine/merged_pdf_assembly.h"
#include "mail/engine/output_step.h"
#include "mail/engine/stale_work_folders.h"
#include "mail/engine/work_folders.h"
#include "mail/message/message_loader.h"
#include "mail/page/attachment_link_url.h"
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
    bool staged = false;
    MergedChunks chunks;
};

bool IsPdf(const ConversionOptions& options) {
    return options.format != kFormatHtml && options.format != kFormatText;
}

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
    auto& entries = c.links.entries;
    while (!entries.empty() && entries.back().messageNumber == position) entries.pop_back();
    if (static_cast<size_t>(position) >= c.staging.grid.size()) return;
    for (StagedAttachmentRecord& record : c.staging.grid[static_cast<size_t>(position)]) {
        if (record.status == kStaged) FailStagedAttachment(record.tempPath, record);
    }
}

// Builds the fragment of a loaded message into section; false with the reason in error when
// it cannot be built, also when building it throws.
bool BuildLoadedSection(MergedConversion& c, const LoadedMessage& loaded, int32_t position,
                        const ConversionOptions& options, std::string& section, std::string& error,
                        uint64_t& inlineBytes) {
    PageOptions page = MakePageOptions(options, "m" + std::to_string(position) + "_");
    page.messageText = &loaded.text;
    page.addedCarriageReturns = &loaded.addedCarriageReturns;
    page.extraTextParts = true;
    // A page that a browser opens carries no active content.
    page.sanitize = options.format == kFormatHtml;
    StagingCallbackContext callback;
    if (c.staged) {
        c.links.messageNumber = position;
        callback.staging = &c.staging;
        callback.messageText = &loaded.text;
        callback.addedCarriageReturns = &loaded.addedCarriageReturns;
        page.attachmentMode = static_cast<int32_t>(options.attachmentMode);
        page.linkContext = &c.links;
        page.stagingCallback = &StageAttachmentCallback;
        page.stagingUser = &callback;
        page.linkToSavedFiles = options.format == kFormatHtml;
    }
    try {
        return BuildMessageFragment(loaded, c.chunks.jobFolder, section, error, page, &inlineBytes);
    } catch (...) {
        error = CurrentExceptionText();
        return false;
    }
}

// One message's section: its fragment, or an error section when it cannot be read or built.
// Nothing a single message does ends the batch.
void AppendMessageSection(MergedConversion& c, const char* path, int32_t position,
                          const ConversionOptions& options) {
    MergedChunks& chunks = c.chunks;
    chunks.buffer += kSectionStart;
    chunks.messageLists.back().push_back(position);

    LoadedMessage loaded;
    bool isLoaded = false;
    try {
        isLoaded = LoadMessageFile(path, loaded);
    } catch (...) {
        loaded.error = CurrentExceptionText();
    }
    std::string fragment;
    if (isLoaded) {
        std::string error;
        uint64_t inlineBytes = 0;
        if (BuildLoadedSection(c, loaded, position, options, fragment, error, inlineBytes)) {
            chunks.buffer += fragment;
        } else {
            if (c.staged) DropMessageAttachments(c, position);
            AppendErrorSection(chunks.buffer, "Could not render: ", path, error);
        }
        chunks.sizes.back() += inlineBytes;
        chunks.totalBytes += inlineBytes;
    } else {
        bool built = false;
        try {
            built = BuildRecoveredFragment(path, fragment, options.format == kFormatHtml);
        } catch (...) {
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

bool WriteCombinedDocument(MergedConversion& c, const char* const* paths, int count,
                           const ConversionOptions& options, std::string& error) {
    MergedChunks& chunks = c.chunks;
    StartChunk(chunks);
    for (int i = 0; i < count; ++i) {
        if (paths[i] == nullptr) continue;
        if (IsPdf(options) && ChunkIsFull(chunks)) {
            chunks.buffer += kDocumentEnd;
            if (!FlushChunk(chunks)) {
                error = kChunkWriteError;
                return false;
            }
            StartChunk(chunks);
        }
        AppendMessageSection(c, paths[i], i, options);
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
               const char* rendererPath, std::string& error) {
    const std::filesystem::path& job = c.chunks.jobFolder;
    platform::EnsureFolder(job / "assets");
    if (options.attachmentMode != kAttachmentModeNames &&
        (IsPdf(options) || options.format == kFormatHtml)) {
        if (IsPdf(options)) c.links.linkToken = MakeLinkToken();
        c.staging.attachmentRoot = job / "att";
        c.staging.alwaysToFolder =
            options.attachmentMode == kAttachmentModeFolder || options.format == kFormatHtml;
        c.staging.perMessageFolders = true;
        c.staging.outputPath = output;
        c.staging.dropStaged = GetDropStagedNumber();
        c.staged = true;
        RemoveStaleWorkFoldersOnce();
    }

    if (!WriteCombinedDocument(c, paths, count, options, error)) return false;

    if (IsPdf(options)) {
        return AssembleMergedPdf(c.chunks, count, output, options, rendererPath, c.links, c.staging,
                                 error);
    }
    const std::filesystem::path& document = c.chunks.paths.front();
    if (options.format == kFormatHtml) {
        if (!WriteHtmlOutput(document, job / "assets", output, error)) return false;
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
        ScopedWorkFolder job(CreateJobFolder());
        if (job.path().empty()) {
            SetLastEngineError("Cannot create temp directory.");
            return false;
        }
        MergedConversion conversion;
        conversion.chunks.jobFolder = job.path();
        conversion.chunks.pageBreak = options.pageBreak;
        try {
            ok = RunMerged(conversion, paths, count, output, options, rendererPath, error);
        } catch (...) {
            error = CurrentExceptionText();
            ok = false;
        }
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
