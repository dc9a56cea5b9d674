#include "mail/attachments/embedding_limit.h"
#include "mail/text/text_helpers.h"

#include <limits>
#include <string>

#include "mail/text/text_helpers.h"
#include "platform/environment.h"

namespace mail {
namespace {

constexpr int64_t kDefaultLimit = int64_t{64} << 20;
constexpr size_t kMaxValueLength = 15;

}  // namespace

int64_t EmbeddingSizeLimit() {
    const auto value = platform::ReadEnvironment("MAILVANE_EMBED_MAX_MB", kMaxValueLength);
    if (!value || value->empty()) return kDefaultLimit;
    const int64_t mebibytes = ParseLeadingInteger(*value);
    if (mebibytes <= 0) return kDefaultLimit;
    if (mebibytes > (std::numeric_limits<int64_t>::max() >> 20)) {
        return std::numeric_limits<int64_t>::max();
    }
    return mebibytes << 20;
}

}  // namespace mail
