#pragma once

#include <cstdint>

#include "mail/attachments/staging_context.h"

namespace mail {

// The summary line of a conversion's staged attachments, through the engine log; nothing when no
// slot was resolved. tag is "mailvane" when null or empty.
void LogAttachmentFiles(const StagingContext& context, uint32_t mode, uint32_t format,
                        const char* tag);

}  // namespace mail
