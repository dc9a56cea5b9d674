#pragma once

#include <cstdint>
#include <vector>

#include "mail/attachments/staging_context.h"

namespace mail {

// Re-checks the temporary file of every staged record: a file that is gone, is no regular file
// or has another size than recorded turns its record to failed. Returns how many it turned.
int32_t RevalidateStagedFiles(StagingContext& context);

// Moves the folder-bound staged files into the attachments folder (creating it, and with
// per-message folders each message's subfolder), never over an existing file; counts moved and
// moveFailed. skipMessages, when given, holds one flag per message number whose files stay
// where they are (messages missing from the output). Records are not changed.
void CommitStagedAttachments(StagingContext& context,
                             const std::vector<bool>* skipMessages = nullptr);

}  // namespace mail
