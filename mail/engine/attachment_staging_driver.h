#pragma once

#include <string>
#include <vector>

#include "mail/attachments/staging_context.h"
#include "mail/message/message_loader.h"
#include "mail/mime/mime_part_record.h"
#include "mail/page/page_options.h"

namespace mail {

class MimeMessage;
struct AttachmentLinkEntry;
struct AttachmentRow;

// What the stager keeps for one message of a conversion: the staging context and the raw scans
// of the message text, made at most once, on the first attachment that needs them.
struct MessageStagingState {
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

// The page's stager for one message: writes the attachment of the entry into the job folder
// once per conversion and copies the staging result into the entry. Failures end as status 2
// and never leave Stage.
class MessageStager : public AttachmentStager {
public:
    MessageStager(StagingContext& staging, const LoadedMessage& loaded) {
        context_.staging = &staging;
        context_.messageText = &loaded.text;
        context_.addedCarriageReturns = &loaded.addedCarriageReturns;
    }
    void Stage(const MimeMessage& message, AttachmentLinkEntry& entry) override;
    // The raw walk of all parts, when staging made one.
    const MessageStagingState& context() const { return context_; }

private:
    MessageStagingState context_;
};

}  // namespace mail
