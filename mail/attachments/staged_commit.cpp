#include "mail/attachments/staged_commit.h"

#include <string>

#include "mail/attachments/attachment_folder.h"
#include "mail/attachments/attachment_link_entry.h"
#include "mail/attachments/attachment_links.h"
#include "mail/text/utf8.h"
#include "platform/files.h"

namespace mail {
namespace {

bool IsFolderBound(const StagedAttachmentRecord& record) {
    return record.resolved && record.status == kStaged && record.inFolder;
}

}  // namespace

int32_t RevalidateStagedFiles(StagingContext& context) {
    int32_t lost = 0;
    for (auto& slots : context.grid) {
        for (auto& record : slots) {
            if (!record.resolved || record.status != kStaged) continue;
            const auto size = platform::RegularFileSize(record.tempPath);
            if (size && record.size >= 0 && *size == static_cast<uint64_t>(record.size)) continue;
            record.status = kStagingFailed;
            record.inFolder = false;
            record.link.clear();
            ++lost;
        }
    }
    return lost;
}

void CommitStagedAttachments(StagingContext& context, const std::vector<bool>* skipMessages) {
    bool folderTried = false;
    bool folderPresent = false;
    for (size_t m = 0; m < context.grid.size(); ++m) {
        if (skipMessages != nullptr && m < skipMessages->size() && (*skipMessages)[m]) continue;
        const std::string messageFolder = FormatMessageFolder(static_cast<int32_t>(m));
        bool subfolderTried = false;
        bool subfolderPresent = false;
        for (const auto& record : context.grid[m]) {
            if (!IsFolderBound(record)) continue;
            if (!folderTried) {
                folderPresent = CreateAttachmentFolder(context);
                folderTried = true;
            }
            if (!folderPresent) {
                ++context.moveFailed;
                continue;
            }
            std::string relativeName = Utf16ToUtf8(record.folderFileName);
            if (context.perMessageFolders) {
                if (!subfolderTried) {
                    subfolderPresent = CreateRealFolder(context.folderPath / messageFolder);
                    subfolderTried = true;
                }
                if (!subfolderPresent) {
                    ++context.moveFailed;
                    continue;
                }
                relativeName = messageFolder + "/" + relativeName;
            }
            if (MoveIntoAttachmentFolder(context, record.tempPath, relativeName)) {
                ++context.moved;
            } else {
                ++context.moveFailed;
            }
        }
    }
}

}  // namespace mail
