#include "mail/attachments/attachment_staging.h"

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <string>

#include "mail/attachments/attachment_folder.h"
#include "mail/attachments/attachment_link_entry.h"
#include "mail/attachments/attachment_links.h"
#include "mail/attachments/attachment_names.h"
#include "mail/text/text_helpers.h"
#include "platform/disk_space.h"
#include "platform/files.h"

namespace mail {
namespace {

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                        : a + b;
}

uint64_t NonNegative(int64_t value) { return value < 0 ? 0 : static_cast<uint64_t>(value); }

size_t SlotIndex(int32_t number) { return number < 0 ? 0 : static_cast<size_t>(number); }

void DeleteFile(const std::filesystem::path& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

// True when the volume of the folder is known to have less than `need` bytes free.
bool LacksRoom(const StagingContext& context, const std::filesystem::path& folder, uint64_t need) {
    uint64_t free = 0;
    return QueryFreeSpace(folder, context.freeSpaceBytes, free) && free < need;
}

}  // namespace

StagedAttachmentRecord& GetStagedSlot(StagingContext& context, int32_t messageNumber,
                                      int32_t attachmentNumber) {
    const size_t m = SlotIndex(messageNumber);
    const size_t a = SlotIndex(attachmentNumber);
    if (context.grid.size() <= m) context.grid.resize(m + 1);
    std::vector<StagedAttachmentRecord>& slots = context.grid[m];
    if (slots.size() <= a) slots.resize(a + 1);
    return slots[a];
}

std::filesystem::path MakeTempAttachmentPath(StagingContext& context, int32_t messageNumber,
                                             int32_t attachmentNumber, int64_t expectedSize) {
    if (context.attachmentRoot.empty()) return {};
    const std::filesystem::path& folder = context.attachmentRoot;
    if (!platform::EnsureFolder(folder)) return {};
    if (LacksRoom(context, folder,
                  SaturatingAdd(NonNegative(expectedSize), kStagingHeadroomBytes))) {
        return {};
    }
    return folder / (std::to_string(SlotIndex(messageNumber)) + "_" +
                     std::to_string(SlotIndex(attachmentNumber)) + ".part");
}

void StageAttachment(StagingContext& context, int32_t messageNumber, int32_t attachmentNumber,
                     std::string_view name, const std::filesystem::path& tempPath, int64_t size,
                     StagedAttachmentRecord& record) {
    record.status = kStagingFailed;
    if (tempPath.empty() || size < 0) {
        if (size < 0) DeleteFile(tempPath);
        record.inFolder = false;
        record.link.clear();
        return;
    }
    const bool toFolder = context.alwaysToFolder || size > context.embeddingLimit;
    if (toFolder) {
        if (!context.folderReady) {
            if (!ChooseAttachmentFolder(context)) {
                FailStagedAttachment(tempPath, record);
                return;
            }
            context.folderReady = true;
        }
        if (!context.volumeChecked) {
            context.sameVolume = IsSameVolume(context);
            context.volumeChecked = true;
        }
        if (!context.sameVolume) {
            const uint64_t admitted = SaturatingAdd(context.stagedBytes, NonNegative(size));
            if (LacksRoom(context, context.outputDir,
                          SaturatingAdd(admitted, kStagingHeadroomBytes))) {
                FailStagedAttachment(tempPath, record);
                return;
            }
            context.stagedBytes = admitted;
        }
        const std::u16string clean = SanitizeAttachmentName(name);
        if (context.perMessageFolders) {
            record.folderFileName =
                MakeUniqueNameInMessage(context.messageNames, messageNumber, clean);
            record.link =
                MakeMessageAttachmentLink(context.folderName, messageNumber, record.folderFileName);
        } else {
            record.folderFileName = MakeUniqueName(clean, context.usedNames);
            record.link = MakeAttachmentLink(context.folderName, record.folderFileName);
        }
    }
    record.status = kStaged;
    record.tempPath = tempPath;
    record.size = size;
    record.inFolder = toFolder;
    if (!toFolder) {
        record.folderFileName.clear();
        record.link.clear();
    }
    // Test hook: the temporary file vanishes after staging, as if something removed it before
    // the output was rendered. Only the attachment number is compared, so in merged output the
    // same attachment of every message is hit.
    if (attachmentNumber >= 0 && int64_t{context.dropStaged} == int64_t{attachmentNumber} + 1) {
        DeleteFile(tempPath);
    }
}

void FailStagedAttachment(const std::filesystem::path& tempPath, StagedAttachmentRecord& record) {
    DeleteFile(tempPath);
    record.status = kStagingFailed;
    record.inFolder = false;
    record.link.clear();
}

void CopyStagedResult(const StagedAttachmentRecord& record, AttachmentLinkEntry& target) {
    target.status = record.status;
    target.tempPath = record.tempPath;
    target.size = record.size;
    target.inFolder = record.inFolder;
    target.link = record.link;
}

bool QueryFreeSpace(const std::filesystem::path& folder, const std::optional<uint64_t>& configured,
                    uint64_t& bytes) {
    if (configured) {
        bytes = *configured;
        return true;
    }
    if (const auto available = platform::AvailableDiskBytes(folder)) {
        bytes = *available;
        return true;
    }
    return false;
}

bool AnyAttachmentNotFailed(const LinkContext& links) {
    return std::any_of(
        links.entries.begin(), links.entries.end(),
        [](const AttachmentLinkEntry& entry) { return entry.status != kStagingFailed; });
}

}  // namespace mail
