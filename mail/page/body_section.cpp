/*
 * Chooses and prepares the body shown on a message page. The texts are collected first, then the
 * inline images are written, which fills the map from content ids to assets, and only then is the
 * HTML rewritten with that map. HTML wins over plain text whenever there is any.
 */
#include "mail/page/body_section.h"

#include "mail/page/body_texts.h"
#include "mail/page/cid_references.h"
#include "mail/page/html_escape.h"
#include "mail/page/image_tags.h"
#include "mail/page/inline_assets.h"
#include "mail/page/open_elements.h"
#include "mail/text/html_sanitizer.h"

namespace mail {

bool BuildBodySection(const LoadedMessage& message, const std::filesystem::path& assetsFolder,
                      const PageOptions& options, std::string& bodyHtml, std::string& collectedHtml,
                      uint64_t& inlineBytes, std::string& error) {
    const MimeMessage& mime = message.message;
    BodyTexts texts = CollectBodyTexts(mime, mime.root());
    // Copied before any rewriting, so the attachment list can still see the references as the
    // message has them.
    collectedHtml = texts.html;

    ContentIdMap contentIds;
    if (options.includeImages) {
        std::string assetError;
        uint32_t assetCounter = 0;
        // Has to precede the rewriting below, which looks up cid references in contentIds.
        WriteInlineAssets(mime, mime.root(), assetsFolder, options.assetPrefix, options.heldAssets,
                          contentIds, assetCounter, inlineBytes, assetError);
        if (!assetError.empty()) {
            error = std::move(assetError);
            // Leaves bodyHtml as the caller passed it, though collectedHtml is already set.
            return false;
        }
    }

    if (!texts.html.empty()) {
        if (options.sanitize) {
            // Without images the sanitizer gets no map. When sanitising is off, the branches below
            // either resolve the references or take the image tags out.
            bodyHtml = options.includeImages ? SanitizeHtml(texts.html, contentIds)
                                             : SanitizeHtml(texts.html);
        } else if (options.includeImages) {
            bodyHtml = ReplaceCidReferences(texts.html, contentIds);
        } else {
            bodyHtml = RemoveImageTags(texts.html);
        }
        // Runs on the outcome of all three branches, so it sees the markup as it will stand on the
        // page.
        CloseOpenElements(bodyHtml);
    } else if (texts.plain.empty()) {
        bodyHtml = "<p><em>(No displayable body)</em></p>";
    } else {
        bodyHtml = PreformattedBlock(texts.plain);
    }
    return true;
}

}  // namespace mail
