#pragma once

#include <cstdint>
#include <string>

namespace mail {

// One line of a message's attachment list.
struct AttachmentRow {
    // Library attachment number (from 0) for a library row; the number of the raw-walk record
    // (from 0, counting records left out of the list) for a walk row.
    int32_t index = 0;
    bool fromWalk = false;
    // UTF-8; never empty once the list is built.
    std::string fileName;
    // The name was made up ("attachment_" number extension): the message gave none.
    bool madeUp = false;
    // Lower case; empty for a library row without a matching raw record.
    std::string mediaType;
    // Without angle brackets; empty when none is known.
    std::string contentId;
    // Bytes; -1 when unknown.
    int64_t size = -1;
    // size is the decoded size; false for an estimate or an unknown size.
    bool exact = false;
};

}  // namespace mail
