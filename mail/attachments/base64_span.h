#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mail {

// Size checks of a base64 body inside a message text, made by counting, without decoding.

// The exact decoded size of the span, or -1 when it is empty, lies outside the text or is not
// clean base64 (bytes outside the alphabet and line space, data after a pad, more than two pads,
// or a count of characters that is not a multiple of 4).
int64_t Base64DecodedSize(std::string_view text, size_t start, size_t length);

// False when a decoded file of writtenSize bytes is shorter than the span decodes to, or the
// span holds an impossible number of base64 characters; true otherwise, and whenever nothing can
// be said (a span outside the text, or text that is not clean base64).
bool IsBase64Complete(std::string_view text, size_t start, size_t length, uint64_t writtenSize);

}  // namespace mail
