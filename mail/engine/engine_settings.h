#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "mail/attachments/attachment_link_entry.h"

namespace mail {

// The engine's settings and test fault hooks, read from the environment once at the start of a
// conversion and handed down from there. Each Read function reads one variable afresh.
struct EngineSettings {
    // MAILVANE_EMBED_MAX_MB: the largest attachment, in bytes, embedded into a PDF.
    int64_t embedMaxBytes = kDefaultEmbeddingLimit;
    // MAILVANE_FREE_SPACE_MB: free space to assume instead of asking the file system.
    std::optional<uint64_t> freeSpaceBytes;
    // MAILVANE_RETRY_BUDGET: seconds for the retries of one failed chunk; unset: twice the
    // chunk's own time budget.
    std::optional<uint32_t> retryBudgetSeconds;
    // Fault hooks. MAILVANE_FAIL_CHUNK: the chunk (from 1) that fails at every try;
    // MAILVANE_FAIL_CHUNK_ONCE: the chunk that fails at its first try; 0 when off.
    uint32_t failChunk = 0;
    uint32_t failChunkOnce = 0;
    // MAILVANE_FAIL_ATTACH_PASS: the attachment pass counts as failed.
    bool failAttachPass = false;
    // MAILVANE_DROP_STAGED: the staged file (from 1) deleted before revalidation; 0 when off.
    int32_t dropStaged = 0;
};

// Positive numbers of fewer than 16 characters in mebibytes; otherwise 64 MiB. A number too
// large for a byte count gives the largest one.
int64_t ReadEmbedMaxBytes();

// Set and not empty, with fewer than 16 characters: its leading number in mebibytes, 0 for
// none, a negative number or text. Otherwise nullopt: the file system answers.
std::optional<uint64_t> ReadFreeSpaceBytes();

// A chunk number or budget in seconds (MAILVANE_RETRY_BUDGET, MAILVANE_FAIL_CHUNK,
// MAILVANE_FAIL_CHUNK_ONCE): unset or 16 characters and more give nullopt; the leading number,
// 0 for none, a negative number or text, at most the largest 32-bit count.
std::optional<uint32_t> ReadRetryBudgetSeconds();
uint32_t ReadFailChunk();
uint32_t ReadFailChunkOnce();

// Set at all, even empty.
bool ReadFailAttachPass();

// The leading positive number, at most the largest 32-bit count; 0 when unset, not a positive
// number, or 16 characters and more.
int32_t ReadDropStaged();

// MAILVANE_WKHTMLTOPDF as it is set; nullopt when unset.
std::optional<std::string> ReadRendererSetting();

// All settings and hooks above, with one log line for every fault hook that is set.
EngineSettings ReadEngineSettings();

}  // namespace mail
