#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mail {

// The file extension for a made-up attachment name, by lower-case media type (".eml", ".pdf",
// ".png", ...); ".bin" for a type it does not know.
std::string AttachmentExtension(std::string_view mediaType);

// The size shown in the list: "1023 B", "1.5 KB", up to "TB"; "~" in front of an estimate; an
// empty text for an unknown (negative) size.
std::string FormatAttachmentSize(int64_t size, bool exact);

}  // namespace mail
