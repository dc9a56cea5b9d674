#include "mail/attachments/staged_commit.h"

#include <cinttypes>
#include <string>

#include "mail/attachments/attachment_folder.h"
#include "mail/attachments/attachment_links.h"
#include "mail/engine/engine_log.h"
#include "mail/page/page_options.h"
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

void LogAttachmentFiles(const StagingContext& context, uint32_t mode, uint32_t format,
                        const char* tag) {
    uint32_t rows = 0;
    int32_t staged = 0;
    int32_t failed = 0;
    int32_t toFolder = 0;
    for (const auto& slots : context.grid) {
        for (const auto& record : slots) {
            if (!record.resolved) continue;
            ++rows;
            if (record.size >= 0) ++staged;
            if (record.status == kStagingFailed) ++failed;
            if (record.status == kStaged && record.inFolder) ++toFolder;
        }
    }
    if (rows == 0) return;
    EngineLog("%s: attachments files: mode=%" PRIu32 " format=%" PRIu32 " messages=%" PRIu32
              " rows=%" PRIu32 " staged=%" PRId32 " failed=%" PRId32 " to_folder=%" PRId32
              " moved=%" PRId32 " move_failed=%" PRId32,
              tag != nullptr && *tag != '\0' ? tag : "mailvane", mode, format,
              static_cast<uint32_t>(context.grid.size()), rows, staged, failed, toFolder,
              context.moved, context.moveFailed);
}

}  // namespace mail
