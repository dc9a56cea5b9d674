#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "mail/attachments/attachment_link_entry.h"

namespace mail {

class MimeMessage;

// What the page builder calls to stage the attachments it lists.
class AttachmentStager {
public:
    virtual ~AttachmentStager() = default;
    // Stages one listed attachment and fills the staging fields of the entry. Never throws.
    virtual void Stage(const MimeMessage& message, AttachmentLinkEntry& entry) = 0;
};

// Inline assets kept in memory, by file name, for a page whose output writes them itself.
using HeldAssets = std::map<std::string, std::string>;

// What a driver tells the page builder about one message.
struct PageOptions {
    // Write inline images as assets; without, image tags are removed from the body.
    bool includeImages = true;
    // Put before every asset file name; "m" number "_" in merged output.
    std::string assetPrefix;
    // When set, inline assets are kept here instead of being written into the assets folder.
    HeldAssets* heldAssets = nullptr;
    // The text that was parsed for this message, or null.
    const std::string* messageText = nullptr;
    // The carriage returns that loading added to that text (see LoadedMessage), or null.
    const std::vector<size_t>* addedCarriageReturns = nullptr;
    // Every page build sets it: alternatives are resolved and further text parts appended, and
    // attachments are listed from the raw walk of the message text.
    bool extraTextParts = false;
    // The conversion's attachment mode; names only means no staging and no links.
    AttachmentMode attachmentMode = kAttachmentModeNames;
    LinkContext* linkContext = nullptr;
    AttachmentStager* stager = nullptr;
    // HTML output: rows link to the saved files instead of placeholder links.
    bool linkToSavedFiles = false;
    // Pass the body HTML through the sanitiser.
    bool sanitize = false;
    // Write the page as index.html; without, it is only handed back in PageLocation::html.
    bool pageFile = true;
};

}  // namespace mail
