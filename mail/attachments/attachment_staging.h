#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "mail/attachments/staging_context.h"

namespace mail {

struct AttachmentLinkEntry;
struct LinkContext;

// Room kept free beyond the attachments themselves on the volumes staging writes to.
inline constexpr uint64_t kStagingHeadroomBytes = uint64_t{16} << 20;

// The record of one slot; negative numbers count as 0, and the grid grows to hold the slot.
// The reference is valid until the next call for the same message.
StagedAttachmentRecord& GetStagedSlot(StagingContext& context, int32_t messageNumber,
                                      int32_t attachmentNumber);

// "<attachmentRoot>/<message>_<attachment>.part", the root created; empty when it cannot be
// made or its volume has less than expectedSize + 16 MiB free. One folder for all messages: a
// folder per message of a large merged batch costs more to make and remove than its files.
std::filesystem::path MakeTempAttachmentPath(StagingContext& context, int32_t messageNumber,
                                             int32_t attachmentNumber, int64_t expectedSize);

// Records a written attachment as staged for embedding or, when every attachment goes to the
// folder or it is larger than the embedding limit, for the attachments folder: then the folder
// is named, the output volume's free space is checked, and the file's name in the folder and
// its link are fixed. name is the listed UTF-8 name, size the bytes written. Failures end as
// status 2, the temporary file deleted.
void StageAttachment(StagingContext& context, int32_t messageNumber, int32_t attachmentNumber,
                     std::string_view name, const std::filesystem::path& tempPath, int64_t size,
                     StagedAttachmentRecord& record);

// Marks the record failed and deletes the temporary file (when there is one).
void FailStagedAttachment(const std::filesystem::path& tempPath, StagedAttachmentRecord& record);

// Copies status, temporary path, size, folder flag and link into a page's link entry.
void CopyStagedResult(const StagedAttachmentRecord& record, AttachmentLinkEntry& target);

// Free bytes for a folder: the configured number when there is one, else what the folder's file
// system offers. False when unknown.
bool QueryFreeSpace(const std::filesystem::path& folder, const std::optional<uint64_t>& configured,
                    uint64_t& bytes);

// True when some entry's staging did not fail; the attachment pass runs only then.
bool AnyAttachmentNotFailed(const LinkContext& links);

}  // namespace mail
