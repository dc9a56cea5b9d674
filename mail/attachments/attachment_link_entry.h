#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mail/attachments/attachment_row.h"

namespace mail {

// The largest attachment, in bytes, embedded into a PDF unless a setting says otherwise.
inline constexpr int64_t kDefaultEmbeddingLimit = int64_t{64} << 20;

// How a conversion hands on the attachments of its messages.
enum AttachmentMode : int32_t {
    kAttachmentModeEmbed = 0,   // embedded into the PDF (the folder when too large)
    kAttachmentModeFolder = 1,  // saved to a folder beside the output and linked
    kAttachmentModeNames = 2,   // listed by name only
};

// Staging outcome of one listed attachment.
enum StagingStatus : int32_t { kNotStaged = 0, kStaged = 1, kStagingFailed = 2 };

// One listed attachment of one message, as the page hands it on to staging and to the PDF
// attachment pass.
struct AttachmentLinkEntry {
    int32_t messageNumber = 0;
    // Position of the attachment in the message's attachment list, from 0.
    int32_t attachmentNumber = 0;
    AttachmentRow row;
    // The staging fields, filled by the stager.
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
    // Attachments larger than this are never embedded.
    int64_t embeddingLimit = kDefaultEmbeddingLimit;
};

}  // namespace mail
