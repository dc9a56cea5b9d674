#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mail {

// Transfer encodings as the full part walk reports them.
enum TransferEncodingCode : int32_t {
    kEncodingUnset = -1,  // left so by the top-level scan, which fills identity and base64 only
    kEncodingIdentity = 0,
    kEncodingBase64 = 1,
    kEncodingQuotedPrintable = 2,
    kEncodingOther = 3,
    kEncodingUuencode = 4,  // "x-uuencode" and its other names
};

// Where one part's body lies in a message text and what it is. Offsets are byte offsets into the
// text that was walked; nothing is decoded.
struct MimePartRecord {
    // First body byte; 0 when the part has no body (no empty line after its headers).
    size_t bodyStart = 0;
    // Body bytes up to the line break before the next delimiter line; 0 when there is no body.
    size_t bodyLength = 0;
    bool identity = false;  // no transfer encoding, "7bit", "8bit" or "binary"
    bool base64 = false;
    // "filename" of Content-Disposition, else "name" of Content-Type, decoded to UTF-8.
    std::string fileName;
    // Content-Type before the first ";", trimmed and lower-cased.
    std::string mediaType;
    // Content-ID without its angle brackets.
    std::string contentId;
    int32_t encoding = kEncodingUnset;
};

// True when the span of length bytes from start lies wholly inside the text.
inline bool SpanInside(std::string_view text, size_t start, size_t length) {
    return start <= text.size() && length <= text.size() - start;
}

}  // namespace mail
