#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mail/attachments/attachment_row.h"

namespace mail {

class MimeMessage;

// Staging outcome of one listed attachment.
enum StagingStatus : int32_t { kNotStaged = 0, kStaged = 1, kStagingFailed = 2 };

// One listed attachment of one message, as the page hands it on to staging and to the PDF
// attachment pass.
struct AttachmentLinkEntry {
    int32_t messageNumber = 0;
    // Position of the attachment in the message's attachment list, from 0.
    int32_t attachmentNumber = 0;
    AttachmentRow row;
    // The staging fields, filled by the staging callback.
    int32_t status = kNotStaged;
    std::filesystem::path tempPath;
    int64_t size = -1;
    // Bound for the attachments folder instead of being embedded.
    bool inFolder = false;
    // Relative address of the saved file ("./" folder "/" name).
    std::string link;
};

// The attachment link state of one conversion, shared by the pages of all its messages.
struct LinkContext {
    // 32 lower-case hexadecimal digits; empty when the output is not PDF or no random value
    // could be had.
    std::string linkToken;
    // The message whose page is being built: 0 for a single message, its position in a merged
    // run.
    int32_t messageNumber = 0;
    std::vector<AttachmentLinkEntry> entries;
};

// Stages one listed attachment and fills the staging fields of the entry.
using StagingCallback = void (*)(void* user, const MimeMessage& message,
                                 AttachmentLinkEntry& entry);

// What a driver tells the page builder about one message.
struct PageOptions {
    // Write inline images as assets; without, image tags are removed from the body.
    bool includeImages = true;
    // Put before every asset file name; "m" number "_" in merged output.
    std::string assetPrefix;
    // The text that was parsed for this message, or null.
    const std::string* messageText = nullptr;
    // The carriage returns that loading added to that text (see LoadedMessage), or null.
    const std::vector<size_t>* addedCarriageReturns = nullptr;
    // Every page build sets it: alternatives are resolved and further text parts appended, and
    // attachments are listed from the raw walk of the message text.
    bool extraTextParts = false;
    // The conversion's attachment mode; 2 lists names only, with no staging and no links.
    int32_t attachmentMode = 2;
    LinkContext* linkContext = nullptr;
    StagingCallback stagingCallback = nullptr;
    void* stagingUser = nullptr;
    // HTML output: rows link to the saved files instead of placeholder links.
    bool linkToSavedFiles = false;
    // Pass the body HTML through the sanitiser.
    bool sanitize = false;
};

}  // namespace mail
