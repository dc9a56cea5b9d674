#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <string>
#include <string_view>

#include "mail/page/page_options.h"
#include "mail/pdf/attachment_pass_types.h"

namespace mail {

enum class EmbedState { kNotTried, kEmbedded, kRefused };

// What the pass knows of embedding one link entry. The state only moves forward.
struct EmbedSlot {
    EmbedState state = EmbedState::kNotTried;
    // The filespec dictionary, once embedded.
    QPDFObjectHandle fileSpec;
    // File-attachment annotations that point to it.
    int32_t linkCount = 0;
};

// The embed gate: embeds the entry's staged file the first time it is asked, when the file is
// there with the recorded size and that size is within the embedding limit; otherwise the slot
// is refused for good and counted in downgraded. True when the slot holds an embedded file.
bool EnsureEmbeddedFile(QPDF& pdf, const AttachmentLinkEntry& entry, int64_t embeddingLimit,
                        EmbedSlot& slot, AttachmentPassCounters& counters);

// The attachment's name without invisible characters, or "attachment".
std::string AttachmentDisplayName(const AttachmentLinkEntry& entry);

// The name for readers that only know ASCII file names: each run of non-ASCII bytes, and each
// control character, "/", ":" and backslash becomes "_"; an empty result is "attachment".
std::string AsciiFileName(std::string_view displayName);

}  // namespace mail
