#include "mail/engine/conversion_setup.h"

#include "mail/engine/renderer_runner.h"
#include "mail/engine/stale_work_folders.h"
#include "mail/page/attachment_link_url.h"

namespace mail {

// The mode of ConversionOptions::attachmentMode; any other value than 1 and 2 means embed.
static AttachmentMode AttachmentModeOf(uint32_t mode);

OutputFormat FormatOf(uint32_t format) {
    switch (format) {
        case 1:
            return OutputFormat::kHtml;
        case 2:
            return OutputFormat::kText;
        default:
            return OutputFormat::kPdf;
    }
}

AttachmentMode AttachmentModeOf(uint32_t mode) {
    switch (mode) {
        case 1:
            return kAttachmentModeFolder;
        case 2:
            return kAttachmentModeNames;
        default:
            return kAttachmentModeEmbed;
    }
}

ConversionSetup MakeConversionSetup(const ConversionOptions& options) {
    ConversionSetup setup;
    setup.format = FormatOf(options.format);
    setup.attachmentMode = AttachmentModeOf(options.attachmentMode);
    setup.includeImages = options.includeImages;
    setup.staged = setup.attachmentMode != kAttachmentModeNames &&
                   (setup.format == OutputFormat::kPdf || setup.format == OutputFormat::kHtml);
    setup.settings = ReadEngineSettings();
    return setup;
}

void PrepareStaging(const ConversionSetup& setup, const std::filesystem::path& job,
                    const std::filesystem::path& output, bool perMessageFolders, LinkContext& links,
                    StagingContext& staging) {
    if (setup.format == OutputFormat::kPdf) links.linkToken = MakeLinkToken();
    links.messageNumber = 0;
    links.embeddingLimit = setup.settings.embedMaxBytes;
    // The temporary files lie in the job folder itself: every folder made costs its removal.
    staging.attachmentRoot = job;
    staging.alwaysToFolder =
        setup.attachmentMode == kAttachmentModeFolder || setup.format == OutputFormat::kHtml;
    staging.perMessageFolders = perMessageFolders;
    staging.outputPath = output;
    staging.embeddingLimit = setup.settings.embedMaxBytes;
    staging.freeSpaceBytes = setup.settings.freeSpaceBytes;
    staging.dropStaged = setup.settings.dropStaged;
    RemoveStaleWorkFoldersOnce();
}

PageOptions MakePageOptions(const ConversionSetup& setup, std::string assetPrefix,
                            const LoadedMessage& loaded, LinkContext* links,
                            AttachmentStager* stager) {
    PageOptions page;
    // Text shows no pictures: nothing is gained by writing them out.
    page.includeImages = setup.includeImages && setup.format != OutputFormat::kText;
    page.assetPrefix = std::move(assetPrefix);
    page.messageText = &loaded.text;
    page.addedCarriageReturns = &loaded.addedCarriageReturns;
    page.extraTextParts = true;
    // Every output carries the sanitised body: a page the renderer draws may no more load from
    // elsewhere than one a browser opens.
    page.sanitize = true;
    // Only the renderer reads the page from a file; HTML and text are made from its text.
    page.pageFile = setup.format == OutputFormat::kPdf;
    if (stager != nullptr && links != nullptr) {
        page.attachmentMode = setup.attachmentMode;
        page.linkContext = links;
        page.stager = stager;
        page.linkToSavedFiles = setup.format == OutputFormat::kHtml;
    }
    return page;
}

std::filesystem::path ChooseRenderer(const char* rendererPath, std::string& error) {
    if (rendererPath != nullptr && *rendererPath != '\0') return rendererPath;
    std::string settingError;
    std::filesystem::path renderer = LocateRenderer(&settingError);
    if (renderer.empty()) error = settingError.empty() ? kRendererMissingError : settingError;
    return renderer;
}

}  // namespace mail
