#include "mail/attachments/base64_span.h"
#include "mail/text/text_helpers.h"

#include "mail/mime/mime_part_record.h"

namespace mail {
namespace {

bool IsBase64Alphabet(char c) { return IsAsciiAlnum(c) || c == '+' || c == '/'; }

}  // namespace

int64_t Base64DecodedSize(std::string_view text, size_t start, size_t length) {
    if (length == 0 || !SpanInside(text, start, length)) return -1;
    uint64_t count = 0;
    int pads = 0;
    for (char c : text.substr(start, length)) {
        if (IsLinearWhiteSpace(c)) continue;
        if (IsBase64Alphabet(c)) {
            if (pads > 0) return -1;
            ++count;
        } else if (c == '=') {
            if (++pads > 2) return -1;
            ++count;
        } else {
            return -1;
        }
    }
    if (count == 0 || count % 4 != 0) return -1;
    return static_cast<int64_t>(count / 4 * 3) - pads;
}

bool IsBase64Complete(std::string_view text, size_t start, size_t length, uint64_t writtenSize) {
    if (!SpanInside(text, start, length)) return true;
    uint64_t count = 0;
    bool padded = false;
    for (char c : text.substr(start, length)) {
        if (IsLinearWhiteSpace(c)) continue;
        if (c == '=') {
            padded = true;
        } else if (IsBase64Alphabet(c)) {
            if (padded) return true;
            ++count;
        } else {
            return true;
        }
    }
    const uint64_t rest = count % 4;
    if (rest == 1) return false;
    const uint64_t expected = count / 4 * 3 + (rest == 2 ? 1 : rest == 3 ? 2 : 0);
    return writtenSize >= expected;
}

}  // namespace mail
