#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "mail/attachments/attachment_staging.h"
#include "mail/attachments/staged_commit.h"
#include "mail/engine/attachment_staging_driver.h"
#include "mail/engine/conversion_setup.h"
#include "mail/engine/engine.h"
#include "mail/engine/engine_error.h"
#include "mail/engine/engine_log.h"
#include "mail/engine/html_output_assets.h"
#include "mail/engine/merged_conversion.h"
#include "mail/engine/output_paths.h"
#include "mail/engine/output_step.h"
#include "mail/engine/renderer_runner.h"
#include "mail/engine/staged_files_log.h"
#include "mail/engine/work_folders.h"
#include "mail/message/message_loader.h"
#include "mail/mime/mime_part_walk.h"
#include "mail/page/message_page.h"
#include "mail/page/recovered_page.h"
#include "mail/pdf/attachment_pass.h"
#include "platform/files.h"
#include "platform/replacement_file.h"

namespace mail {
namespace {

// Everything one per-file conversion holds, for the diagnostics written on every way out.
struct Conversion {
    LoadedMessage loaded;
    bool isLoaded = false;
    PageOptions pageOptions;
    LinkContext links;
    StagingContext staging;
    std::optional<MessageStager> stager;
    bool staged = false;
    // The inline assets of a loaded message's HTML output, written beside it only when shown.
    HeldAssets assets;
};

// HTML output of a loaded message keeps its inline assets in memory.
void HoldAssetsForHtml(Conversion& c, const ConversionSetup& setup) {
    if (setup.format == OutputFormat::kHtml && c.isLoaded) c.pageOptions.heldAssets = &c.assets;
}

void LogMessageDiagnostics(const Conversion& c, const ConversionOptions& options) {
    // Counting the parts walks the whole message again: only for a log that is kept.
    if (!EngineLogActive()) return;
    uint32_t parts = 0;
    if (c.stager && c.stager->context().allPartsWalked) {
        // The staging of raw-walk attachments has walked the text already.
        parts = static_cast<uint32_t>(c.stager->context().allParts.size());
    } else if (c.loaded.mode >= 0) {
        // A walk that fails counts no parts; the line is still written.
        try {
            std::vector<MimePartRecord> records;
            CollectMimeParts(c.loaded.text, records);
            parts = static_cast<uint32_t>(records.size());
        } catch (...) {
            parts = 0;
        }
    }
    EngineLog("mailvane: message: parse=%d bytes=%llu file_parts=%u listed=%u mode=%d format=%d",
              c.loaded.mode, static_cast<unsigned long long>(c.loaded.text.size()), parts,
              static_cast<unsigned>(c.links.entries.size()),
              static_cast<int>(options.attachmentMode), static_cast<int>(options.format));
}

// The log lines written on every way out of a conversion; a failure in one of them neither
// stops the other nor reaches the caller.
void LogConversionEnd(const Conversion& c, const ConversionOptions& options) {
    try {
        LogMessageDiagnostics(c, options);
    } catch (...) {
    }
    try {
        LogAttachmentFiles(c.staging, options.attachmentMode, options.format, "mailvane");
    } catch (...) {
    }
}

bool BuildPage(Conversion& c, const std::filesystem::path& input, const std::filesystem::path& job,
               PageLocation& location, std::string& error) {
    if (c.isLoaded) return BuildMessagePage(c.loaded, job, c.pageOptions, location, error);
    return BuildRecoveredPage(input, job, c.pageOptions.sanitize, location, error);
}

// Rebuilds the page of a loaded message from scratch (its link rows too).
bool RebuildPage(Conversion& c, const std::filesystem::path& job, PageLocation& location,
                 std::string& error) {
    c.links.entries.clear();
    return BuildMessagePage(c.loaded, job, c.pageOptions, location, error);
}

bool RunConversion(Conversion& c, const std::filesystem::path& input,
                   const std::filesystem::path& output, const ConversionSetup& setup,
                   const char* rendererPath, const std::filesystem::path& job, std::string& error) {
    c.pageOptions = MakePageOptions(setup, "", c.loaded, nullptr, nullptr);
    if (c.isLoaded && setup.staged) {
        PrepareStaging(setup, job, output, false, c.links, c.staging);
        c.stager.emplace(c.staging, c.loaded);
        c.pageOptions = MakePageOptions(setup, "", c.loaded, &c.links, &*c.stager);
        c.staged = true;
    }
    HoldAssetsForHtml(c, setup);

    PageLocation location;
    if (!BuildPage(c, input, job, location, error)) return false;
    if (c.staged && RevalidateStagedFiles(c.staging) > 0 && !RebuildPage(c, job, location, error)) {
        return false;
    }

    std::filesystem::path renderer;
    if (setup.format == OutputFormat::kPdf) {
        renderer = ChooseRenderer(rendererPath, error);
        if (renderer.empty()) return false;
    }

    if (setup.format == OutputFormat::kPdf && c.staged && AnyAttachmentNotFailed(c.links)) {
        RendererRunResult run;
        const std::filesystem::path raw = job / "raw.pdf";
        if (!RenderHtmlToPdf(renderer, location.page, raw, kPageRenderTimeLimitSeconds, run,
                             error)) {
            return false;
        }
        AttachmentPassCounters counters;
        std::string passError;
        const auto start = std::chrono::steady_clock::now();
        // Written beside the output and renamed into place: a link there is replaced.
        platform::ReplacementFile pdf(output);
        bool passed =
            pdf.valid() && PostProcessRenderedPdf(raw, pdf.path(), c.links, setup.attachmentMode,
                                                  counters, passError);
        if (passed && setup.settings.failAttachPass) passed = false;
        if (passed && !pdf.Commit()) {
            error = "Cannot write PDF output.";
            return false;
        }
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        EngineLog(
            "mailvane: attachments pass: mode=%d attachments=%u own=%d unmatched=%d removed=%d "
            "foreign=%d folder=%d embedded=%d embedded_files=%d unlinked=%d downgraded=%d %s in "
            "%llu ms",
            static_cast<int>(setup.attachmentMode), static_cast<unsigned>(c.links.entries.size()),
            counters.own, counters.unmatched, counters.removed, counters.foreign, counters.folder,
            counters.embedded, counters.embedded_files, counters.unlinked, counters.downgraded,
            passed ? "ok" : "FAILED", static_cast<unsigned long long>(elapsed.count()));
        if (passed) {
            CommitStagedAttachments(c.staging);
            return true;
        }
        // The message is still delivered, with its attachments listed by name.
        c.pageOptions = MakePageOptions(setup, "", c.loaded, nullptr, nullptr);
        if (!RebuildPage(c, job, location, error)) return false;
    }

    if (setup.format == OutputFormat::kHtml) {
        const bool written = c.pageOptions.heldAssets != nullptr
                                 ? WriteHtmlPage(std::move(location.html), c.assets, output, error)
                                 : WriteHtmlPage(std::move(location.html),
                                                 location.folder / "assets", output, error);
        if (!written) return false;
    } else if (setup.format == OutputFormat::kText) {
        if (!ExportTextOf(location.html, output, error)) return false;
    } else if (!WriteOutput(location.page, output, setup.format, renderer, error)) {
        return false;
    }
    if (setup.format == OutputFormat::kHtml && c.staged) CommitStagedAttachments(c.staging);
    return true;
}

// Loads the message, converts it in a fresh job folder and writes the closing log lines before
// the folder goes.
bool ConvertInJobFolder(const char* input, const char* output, const ConversionOptions& options,
                        const char* rendererPath, std::string& error) {
    const ConversionSetup setup = MakeConversionSetup(options);
    Conversion conversion;
    conversion.isLoaded = LoadMessageFile(input, conversion.loaded);
    // The text of a loaded message is made in memory, without pictures or a page file, and
    // stages nothing: it needs no job folder.
    const bool needsFolder = setup.format != OutputFormat::kText || !conversion.isLoaded;
    // The HTML page of a loaded message and its inline pictures are written from memory; its
    // folder is made only for the attachments it stages, when it has any.
    const bool lazyFolder = setup.format == OutputFormat::kHtml && conversion.isLoaded;
    ScopedWorkFolder job(!needsFolder ? std::filesystem::path()
                         : lazyFolder ? ReserveJobFolder()
                                      : CreateJobFolder(),
                         lazyFolder);
    if (needsFolder && job.path().empty()) {
        error = "Cannot create temp directory.";
        return false;
    }
    bool ok = false;
    try {
        ok = RunConversion(conversion, input, output, setup, rendererPath, job.path(), error);
    } catch (...) {
        error = CurrentExceptionText();
    }
    LogConversionEnd(conversion, options);
    return ok;
}

}  // namespace
}  // namespace mail

bool ConvertMessageFile(const char* input, const char* output, const ConversionOptions& options,
                        const char* rendererPath) {
    mail::SetLastEngineError("");
    if (input == nullptr || output == nullptr) {
        mail::SetLastEngineError("Invalid arguments.");
        return false;
    }
    std::string error;
    bool ok = false;
    try {
        ok = mail::ConvertInJobFolder(input, output, options, rendererPath, error);
    } catch (...) {
        error = mail::CurrentExceptionText();
    }
    if (!ok) mail::SetLastEngineError(error);
    return ok;
}

bool ConvertBatch(const char* const* paths, int count, const char* target,
                  const ConversionOptions& options, const char* rendererPath) {
    mail::SetLastEngineError("");
    if (paths == nullptr || count < 1 || target == nullptr) {
        mail::SetLastEngineError("Invalid batch arguments.");
        return false;
    }
    if (options.outputMode == 1) {
        return mail::ConvertMerged(paths, count, target, options, rendererPath);
    }
    for (int i = 0; i < count; ++i) {
        if (paths[i] == nullptr) {
            mail::SetLastEngineError("Null path in batch.");
            return false;
        }
        std::filesystem::path output = mail::BuildOutputPath(target, paths[i], options.format);
        if (!ConvertMessageFile(paths[i], output.c_str(), options, rendererPath)) return false;
    }
    return true;
}
