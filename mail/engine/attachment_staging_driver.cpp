#include "mail/engine/attachment_staging_driver.h"

#include "mail/attachments/attachment_row.h"
#include "mail/attachments/attachment_staging.h"
#include "mail/attachments/base64_span.h"
#include "mail/engine/engine_log.h"
#include "mail/message/attachment_writer.h"
#include "mail/message/mime_message.h"
#include "mail/mime/mime_part_walk.h"
#include "mail/page/page_options.h"

namespace mail {

static void StageRawAttachment(MessageStagingState& context, const AttachmentRow& row,
                               int32_t messageNumber, int32_t attachmentNumber,
                               StagedAttachmentRecord& record);

// The two routes, by where the attachment row comes from.
static void StageLibraryAttachment(MessageStagingState& context, const MimeMessage& message,
                                   const AttachmentRow& row, int32_t messageNumber,
                                   int32_t attachmentNumber, StagedAttachmentRecord& record);

namespace {

// A base64 body whose text decodes to more than the file holds was cut short.
bool FallsShort(std::string_view text, const MimePartRecord& part, uint64_t written) {
    return part.base64 && !IsBase64Complete(text, part.bodyStart, part.bodyLength, written);
}

}  // namespace

void StageLibraryAttachment(MessageStagingState& context, const MimeMessage& message,
                            const AttachmentRow& row, int32_t messageNumber,
                            int32_t attachmentNumber, StagedAttachmentRecord& record) {
    record.status = kStagingFailed;
    if (row.fromWalk) {
        StageRawAttachment(context, row, messageNumber, attachmentNumber, record);
        return;
    }
    StagingContext& staging = *context.staging;
    if (!context.topLevelScanned) {
        if (context.messageText != nullptr) {
            ScanTopLevelAttachments(*context.messageText, context.topLevelParts);
        }
        context.topLevelMatches = context.messageText != nullptr &&
                                  context.topLevelParts.size() == message.attachmentCount();
        context.topLevelScanned = true;
    }
    std::filesystem::path temp =
        MakeTempAttachmentPath(staging, messageNumber, attachmentNumber, row.size);
    if (temp.empty()) {
        FailStagedAttachment({}, record);
        return;
    }
    const std::string_view text = context.messageText != nullptr
                                      ? std::string_view(*context.messageText)
                                      : std::string_view();
    std::string name;
    AttachmentWriteResult result;
    bool written = WriteAttachmentToFile(message, row.index, text, context.topLevelParts,
                                         context.topLevelMatches, temp, name, result);
    bool failed = !written || result.write_failed || result.bytes_written == kUnknownByteCount ||
                  (row.exact && row.size > 0 && result.bytes_written == 0);
    if (!failed && context.topLevelMatches && row.index >= 0 &&
        static_cast<size_t>(row.index) < context.topLevelParts.size() && !result.raw_copy) {
        failed = FallsShort(text, context.topLevelParts[static_cast<size_t>(row.index)],
                            result.bytes_written);
    }
    if (failed) {
        FailStagedAttachment(temp, record);
        return;
    }
    StageAttachment(staging, messageNumber, attachmentNumber, row.fileName, temp,
                    static_cast<int64_t>(result.bytes_written), record);
}

void StageRawAttachment(MessageStagingState& context, const AttachmentRow& row,
                        int32_t messageNumber, int32_t attachmentNumber,
                        StagedAttachmentRecord& record) {
    record.status = kStagingFailed;
    if (!context.allPartsWalked) {
        if (context.messageText != nullptr)
            CollectMimeParts(*context.messageText, context.allParts);
        context.allPartsWalked = true;
    }
    if (context.messageText == nullptr || row.index < 0 ||
        static_cast<size_t>(row.index) >= context.allParts.size()) {
        FailStagedAttachment({}, record);
        return;
    }
    StagingContext& staging = *context.staging;
    std::filesystem::path temp =
        MakeTempAttachmentPath(staging, messageNumber, attachmentNumber, row.size);
    if (temp.empty()) {
        FailStagedAttachment({}, record);
        return;
    }
    const MimePartRecord& part = context.allParts[static_cast<size_t>(row.index)];
    AttachmentWriteResult result;
    bool written =
        WriteBodySpanToFile(*context.messageText, part, temp, result, context.addedCarriageReturns);
    if (!written || result.bytes_written == kUnknownByteCount ||
        FallsShort(*context.messageText, part, result.bytes_written)) {
        if (!result.error_text.empty()) {
            EngineLog("mailvane: attachment %d/%d not staged: %s", messageNumber, attachmentNumber,
                      result.error_text.c_str());
        }
        FailStagedAttachment(temp, record);
        return;
    }
    StageAttachment(staging, messageNumber, attachmentNumber, row.fileName, temp,
                    static_cast<int64_t>(result.bytes_written), record);
}

void MessageStager::Stage(const MimeMessage& message, AttachmentLinkEntry& entry) {
    MessageStagingState* context = &context_;
    if (context->staging == nullptr || entry.attachmentNumber < 0 || entry.messageNumber < 0) {
        return;
    }
    StagedAttachmentRecord* slot = nullptr;
    try {
        slot = &GetStagedSlot(*context->staging, entry.messageNumber, entry.attachmentNumber);
        if (!slot->resolved) {
            slot->resolved = true;
            StageLibraryAttachment(*context, message, entry.row, entry.messageNumber,
                                   entry.attachmentNumber, *slot);
        }
        CopyStagedResult(*slot, entry);
    } catch (...) {
        entry.status = kStagingFailed;
        entry.inFolder = false;
        entry.link.clear();
        if (slot != nullptr) {
            slot->resolved = true;
            slot->status = kStagingFailed;
            slot->inFolder = false;
        }
    }
}

}  // namespace mail
