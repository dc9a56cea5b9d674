#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "mail/attachments/attachment_link_entry.h"
#include "mail/attachments/staging_context.h"
#include "mail/engine/engine.h"
#include "mail/engine/engine_settings.h"
#include "mail/message/message_loader.h"
#include "mail/page/page_options.h"

namespace mail {

enum class OutputFormat { kPdf, kHtml, kText };

// The format of ConversionOptions::format; any other value than 1 and 2 means PDF.
OutputFormat FormatOf(uint32_t format);

// What one conversion, per file or merged, is asked for and runs under, fixed when it starts.
struct ConversionSetup {
    OutputFormat format = OutputFormat::kPdf;
    AttachmentMode attachmentMode = kAttachmentModeEmbed;
    bool includeImages = true;
    // Attachments are staged (written into the job folder, then embedded or saved and linked):
    // PDF or HTML output with a mode other than names only.
    bool staged = false;
    EngineSettings settings;
};

// Reads the options and the engine settings; a fault hook that is set is logged.
ConversionSetup MakeConversionSetup(const ConversionOptions& options);

// Prepares the link and staging state of a conversion that stages its attachments: a link token
// for PDF output, the job folder for the temporary files, every file to the folder in mode 1 and
// for HTML, the settings staging obeys, and the one removal of stale work folders.
void PrepareStaging(const ConversionSetup& setup, const std::filesystem::path& job,
                    const std::filesystem::path& output, bool perMessageFolders, LinkContext& links,
                    StagingContext& staging);

// Page options for one message: inline images as asked, the asset name prefix, the message text
// with every text part, the sanitiser for every output (a page a browser opens or the renderer
// draws carries no active content and loads nothing from elsewhere). With a stager, its attachments
// are staged and linked (HTML links the saved files); without, they are listed by name.
PageOptions MakePageOptions(const ConversionSetup& setup, std::string assetPrefix,
                            const LoadedMessage& loaded, LinkContext* links,
                            AttachmentStager* stager);

// The error text when no renderer is there for PDF output.
inline constexpr const char* kRendererMissingError = "wkhtmltopdf path not configured.";

// The renderer for PDF output: the given path, else the one looked for. Empty when none, with
// the reason in error (kRendererMissingError, or a MAILVANE_WKHTMLTOPDF that leads nowhere).
std::filesystem::path ChooseRenderer(const char* rendererPath, std::string& error);

}  // namespace mail
