/*
 * Reads the embedding limit from the environment on each call and gives it in bytes. The variable
 * counts mebibytes: "25" gives 26214400, and "1.5" stops at the point and gives 1048576. A
 * missing, empty, zero, negative or non-numeric value falls back to the default.
 */
#include "mail/page/embedding_limit.h"
#include "mail/text/text_helpers.h"

#include <limits>
#include <string>

#include "platform/environment.h"

namespace mail {
namespace {

constexpr int64_t kDefaultLimit = int64_t{64} << 20;
constexpr size_t kMaxValueLength = 15;

// Leading white space and a sign, then decimal digits up to the first other byte (0 without
// digits), saturating at the limits of the type.
int64_t ReadLeadingInteger(const std::string& text) {
    size_t pos = 0;
    while (pos < text.size() && IsAsciiSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    int64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const int digit = text[pos] - '0';
        // Tested before the multiplication, because signed overflow is undefined; a number too
        // large saturates instead of wrapping.
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) {
            return negative ? std::numeric_limits<int64_t>::min()
                            : std::numeric_limits<int64_t>::max();
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace

int64_t EmbeddingSizeLimit() {
    const auto value = platform::ReadEnvironment("MAILVANE_EMBED_MAX_MB", kMaxValueLength);
    if (!value || value->empty()) return kDefaultLimit;
    const int64_t mebibytes = ReadLeadingInteger(*value);
    if (mebibytes <= 0) return kDefaultLimit;
    // The shifted maximum is 8796093022207, the largest count that still fits after the shift by
    // 20 below.
    if (mebibytes > (std::numeric_limits<int64_t>::max() >> 20)) {
        return std::numeric_limits<int64_t>::max();
    }
    return mebibytes << 20;
}

}  // namespace mail
