#pragma once

#include <string>
#include <vector>

#include "mail/attachments/mime_part_record.h"
#include "mail/attachments/staging_context.h"

namespace mail {

class MimeMessage;
struct AttachmentLinkEntry;
struct AttachmentRow;

// What the staging callback keeps for one message of a conversion: the staging context and the
// raw scans of the message text, made at most once, on the first attachment that needs them.
struct StagingCallbackContext {
    StagingContext* staging = nullptr;
    const std::string* messageText = nullptr;
    // The carriage returns that loading added to messageText (see LoadedMessage).
    const std::vector<size_t>* addedCarriageReturns = nullptr;
    std::vector<MimePartRecord> topLevelParts;
    bool topLevelScanned = false;
    bool topLevelMatches = false;
    std::vector<MimePartRecord> allParts;
    bool allPartsWalked = false;
};

// The page's staging callback (user is a StagingCallbackContext): writes the attachment of the
// entry into the job folder once per conversion and copies the staging result into the entry.
// Failures end as status 2 and never leave the callback.
void StageAttachmentCallback(void* user, const MimeMessage& message, AttachmentLinkEntry& entry);

// The two routes, by where the attachment row comes from.
void StageLibraryAttachment(StagingCallbackContext& context, const MimeMessage& message,
                            const AttachmentRow& row, int32_t messageNumber,
                            int32_t attachmentNumber, StagedAttachmentRecord& record);
void StageRawAttachment(StagingCallbackContext& context, const AttachmentRow& row,
                        int32_t messageNumber, int32_t attachmentNumber,
                        StagedAttachmentRecord& record);

}  // namespace mail
