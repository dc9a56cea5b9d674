/*
 * Turns environment variables into the engine's settings; a value that cannot be used gives a
 * default, zero or unset instead of an error. ReadEngineSettings gathers the separate reads into
 * one struct and then logs the fault hooks it found set. Numbers too large for their type are held
 * at its maximum rather than wrapping round.
 */
#include "mail/engine/engine_settings.h"

#include <algorithm>
#include <cinttypes>
#include <limits>

#include "mail/engine/engine_log.h"
#include "mail/text/text_helpers.h"
#include "platform/environment.h"

namespace mail {
namespace {

// Numbers of ours have fewer characters; a longer value counts as unset.
constexpr size_t kMaxSettingLength = 15;

// Unset and 0 are different answers: text without a number gives 0, which for the retry budget
// means no seconds at all, not the fallback to twice the chunk's time. 4294967296 comes back as
// 4294967295.
std::optional<uint32_t> ReadCount(const char* name) {
    const auto setting = platform::ReadEnvironment(name, kMaxSettingLength);
    if (!setting) return std::nullopt;
    const int64_t number = ParseLeadingInteger(*setting);
    if (number <= 0) return 0;
    return static_cast<uint32_t>(std::min<int64_t>(number, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

int64_t ReadEmbedMaxBytes() {
    constexpr int64_t kDefault = EngineSettings{}.embedMaxBytes;
    const auto value = platform::ReadEnvironment("MAILVANE_EMBED_MAX_MB", kMaxSettingLength);
    if (!value || value->empty()) return kDefault;
    const int64_t mebibytes = ParseLeadingInteger(*value);
    // Zero selects the default too, so this variable cannot set a limit of 0 bytes.
    if (mebibytes <= 0) return kDefault;
    // Tested before the shift, which would overflow: 8796093022207 is the last count of mebibytes
    // that fits, and 15 characters leave room for larger ones.
    if (mebibytes > (std::numeric_limits<int64_t>::max() >> 20)) {
        return std::numeric_limits<int64_t>::max();
    }
    return mebibytes << 20;
}

std::optional<uint64_t> ReadFreeSpaceBytes() {
    const auto setting = platform::ReadEnvironment("MAILVANE_FREE_SPACE_MB", kMaxSettingLength);
    if (!setting || setting->empty()) return std::nullopt;
    const int64_t mebibytes = ParseLeadingInteger(*setting);
    // Here 0 is a real answer, a full disk, unlike the embedding limit, where it selects the
    // default.
    if (mebibytes <= 0) return 0;
    if (static_cast<uint64_t>(mebibytes) > std::numeric_limits<uint64_t>::max() >> 20) {
        return std::numeric_limits<uint64_t>::max();
    }
    return static_cast<uint64_t>(mebibytes) << 20;
}

std::optional<uint32_t> ReadRetryBudgetSeconds() { return ReadCount("MAILVANE_RETRY_BUDGET"); }

// Unset becomes 0, which matches no chunk because they are counted from 1.
uint32_t ReadFailChunk() { return ReadCount("MAILVANE_FAIL_CHUNK").value_or(0); }

uint32_t ReadFailChunkOnce() { return ReadCount("MAILVANE_FAIL_CHUNK_ONCE").value_or(0); }

bool ReadFailAttachPass() {
    // Presence alone counts, so even a value of "0" switches the hook on, and no length limit
    // applies.
    return platform::ReadEnvironment("MAILVANE_FAIL_ATTACH_PASS").has_value();
}

int32_t ReadDropStaged() {
    const auto setting = platform::ReadEnvironment("MAILVANE_DROP_STAGED", kMaxSettingLength);
    if (!setting) return 0;
    const int64_t number = ParseLeadingInteger(*setting);
    if (number <= 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>(number, std::numeric_limits<int32_t>::max()));
}

std::optional<std::string> ReadRendererSetting() {
    return platform::ReadEnvironment("MAILVANE_WKHTMLTOPDF");
}

EngineSettings ReadEngineSettings() {
    EngineSettings settings;
    settings.embedMaxBytes = ReadEmbedMaxBytes();
    settings.freeSpaceBytes = ReadFreeSpaceBytes();
    settings.retryBudgetSeconds = ReadRetryBudgetSeconds();
    settings.failChunk = ReadFailChunk();
    settings.failChunkOnce = ReadFailChunkOnce();
    settings.failAttachPass = ReadFailAttachPass();
    settings.dropStaged = ReadDropStaged();
    if (settings.failChunk != 0) {
        EngineLog("mailvane: fault hook MAILVANE_FAIL_CHUNK set: chunk %" PRIu32 " fails",
                  settings.failChunk);
    }
    if (settings.failChunkOnce != 0) {
        EngineLog("mailvane: fault hook MAILVANE_FAIL_CHUNK_ONCE set: chunk %" PRIu32 " fails once",
                  settings.failChunkOnce);
    }
    if (settings.failAttachPass) {
        EngineLog("mailvane: fault hook MAILVANE_FAIL_ATTACH_PASS set: the attachment pass fails");
    }
    if (settings.dropStaged != 0) {
        EngineLog("mailvane: fault hook MAILVANE_DROP_STAGED set: staged file %" PRId32
                  " is dropped",
                  settings.dropStaged);
    }
    return settings;
}

}  // namespace mail
