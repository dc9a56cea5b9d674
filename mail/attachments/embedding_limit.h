#pragma once

#include <cstdint>

namespace mail {

// The largest attachment, in bytes, that is embedded into a PDF; larger ones go to the
// attachments folder. MAILVANE_EMBED_MAX_MB (read at every call) gives it in mebibytes when it
// holds a positive number of fewer than 16 characters; otherwise it is 64 MiB. A number too
// large for a byte count gives the largest one.
int64_t EmbeddingSizeLimit();

}  // namespace mail
