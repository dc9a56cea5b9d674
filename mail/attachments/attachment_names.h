#pragma once

#include <string>
#include <string_view>

namespace mail {

// Turns the name a sender gave an attachment into a file name for the attachments folder: never
// empty, at most 120 UTF-16 units and 255 UTF-8 bytes, without "/", control characters or
// direction marks, never "." or "..", never starting with "." (a hidden file), and never a
// Windows device name, so the folder can also be copied to a Windows or FAT disk. Ill-formed
// UTF-8 becomes U+FFFD.
std::u16string SanitizeAttachmentName(std::string_view name);

// True for the units dropped from names: U+0000-U+001F, U+007F-U+009F, U+200E, U+200F,
// U+202A-U+202E, U+2066-U+2069 and U+FEFF.
bool IsInvisibleChar(char16_t unit);

// True when the part of the name before its first "." (trailing spaces removed) is CON, PRN,
// AUX, NUL, or COM or LPT followed by 1-9, U+00B9, U+00B2 or U+00B3, in any ASCII case.
bool IsReservedDeviceName(std::u16string_view name);

// Splits the name at its last "." into stem and extension (dot included). A name without a dot,
// with the dot as its first unit, or with an extension longer than 16 units is all stem.
void SplitExtension(std::u16string_view name, std::u16string& stem, std::u16string& extension);

}  // namespace mail
