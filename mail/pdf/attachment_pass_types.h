#pragma once

#include <cstdint>
#include <vector>

namespace mail {

// What one attachment pass or merge did, in the order and with the names its log lines print.
struct AttachmentPassCounters {
    // Link annotations that are attachment links of this conversion, well-formed or not.
    int32_t own = 0;
    // Own links that are malformed or name no link entry.
    int32_t unmatched = 0;
    // Own links taken off their page.
    int32_t removed = 0;
    // Own links pointed at the saved file in the attachments folder.
    int32_t folder = 0;
    // Own links turned into file-attachment annotations.
    int32_t embedded = 0;
    // Attachment links of another conversion, left as they are.
    int32_t foreign = 0;
    // Files entered in the document's embedded-files name tree.
    int32_t embedded_files = 0;
    // Embedded files that no file-attachment annotation points to.
    int32_t unlinked = 0;
    // Attachments whose embedding was refused.
    int32_t downgraded = 0;
    // Link entries of messages whose pages are missing from the output.
    int32_t lost_skipped = 0;
};

// One bit per message of a batch, indexed by message number: set for a message whose pages are
// missing from the combined document.
using LostMessageSet = std::vector<bool>;

// True when the set is given and has the message's bit set.
inline bool IsLostMessage(const LostMessageSet* lost, int32_t messageNumber) {
    return lost != nullptr && messageNumber >= 0 &&
           static_cast<size_t>(messageNumber) < lost->size() &&
           (*lost)[static_cast<size_t>(messageNumber)];
}

}  // namespace mail
