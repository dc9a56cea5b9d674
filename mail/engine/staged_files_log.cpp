/*
 * Boils the staging grid of a conversion down to one engine log line, reading the context without
 * changing it.
 */
#include "mail/engine/staged_files_log.h"

#include <cinttypes>

#include "mail/attachments/attachment_link_entry.h"
#include "mail/engine/engine_log.h"

namespace mail {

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
            // The three tests are independent, so one row may raise several counters or none, and
            // staged plus failed need not equal rows.
            if (record.size >= 0) ++staged;
            if (record.status == kStagingFailed) ++failed;
            if (record.status == kStaged && record.inFolder) ++toFolder;
        }
    }
    if (rows == 0) return;
    // The messages figure is the grid's full size, so three messages with one resolved slot among
    // them log messages=3 rows=1.
    EngineLog("%s: attachments files: mode=%" PRIu32 " format=%" PRIu32 " messages=%" PRIu32
              " rows=%" PRIu32 " staged=%" PRId32 " failed=%" PRId32 " to_folder=%" PRId32
              " moved=%" PRId32 " move_failed=%" PRId32,
              tag != nullptr && *tag != '\0' ? tag : "mailvane", mode, format,
              static_cast<uint32_t>(context.grid.size()), rows, staged, failed, toFolder,
              context.moved, context.moveFailed);
}

}  // namespace mail
