#pragma once

#include <string>
#include <string_view>

namespace app::texts {

// Conversions between the UTF-8 of files, keys and logs and the UTF-16 of the UI texts.
// Malformed input (a bad or truncated sequence, an unpaired surrogate) becomes U+FFFD; nothing
// fails. A bad UTF-8 sequence is replaced as a whole, as far as its lead byte announces it.

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Decodes raw UTF-16 bytes of the given byte order; a trailing odd byte is dropped.
std::u16string DecodeUtf16Bytes(std::string_view bytes, bool bigEndian);

}  // namespace app::texts
