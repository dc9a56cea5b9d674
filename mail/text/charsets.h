#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mail {

// Code page numbers as mail clients use them; 65001 is UTF-8 and also the answer for every
// charset that is to be taken as UTF-8.
inline constexpr uint32_t kCodePageUtf8 = 65001;
inline constexpr uint32_t kCodePageWindows1252 = 1252;

// The code page of a charset name (trimmed, compared lower-case). Never fails: unknown names
// give 65001.
uint32_t CodePageFromCharset(std::string_view charset);

// The text converted from the code page to UTF-8. The text comes back unchanged when it is empty
// or the code page is unknown here.
std::string CodePageToUtf8(std::string_view text, uint32_t codePage);

// The text converted from the named charset to UTF-8; charsets taken as UTF-8 go through
// EnsureUtf8. The result is always well-formed UTF-8.
std::string CharsetToUtf8(std::string_view text, std::string_view charset);

// The character of a Windows-1252 byte. Bytes 0x80-0x9F are the code page's own characters
// there, the five it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) being the C1 controls of the
// same value, as Windows reads them; every other byte is the Latin-1 character of its value.
char32_t Windows1252Character(unsigned char byte);

// The text unchanged when it is UTF-8 (or empty); otherwise the whole text read as Windows-1252.
std::string EnsureUtf8(std::string_view text);

}  // namespace mail
