#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "mail/page/page_options.h"
#include "mail/text/sanitizer_attributes.h"

namespace mail {

class MimeMessage;
class MimePart;

// The file extension of an inline asset by the part's lower-case subtype: ".jpg", ".png",
// ".gif", ".webp", ".bmp", and ".bin" for anything else.
std::string AssetExtension(std::string_view subtype);

// Writes every embedded picture (and every other image or application part that is not a
// plain attachment) below part as a file "<prefix>asset_<n><extension>" into the assets folder,
// and maps each part's Content-ID to "assets/" plus the file name. Multiparts are walked, text
// parts and attached messages are not. assetCounter numbers the files of one message: it is
// increased just before each file is named, so the first is asset_1. Every written byte is added
// to inlineBytes. A file that cannot be written sets error to "Cannot write inline asset." and
// gets no map entry; the walk goes on with the next part. With held set, the files are not
// written: their bytes are kept there under their names.
void WriteInlineAssets(const MimeMessage& message, const MimePart& part,
                       const std::filesystem::path& assetsFolder, std::string_view assetPrefix,
                       HeldAssets* held, ContentIdMap& contentIds, uint32_t& assetCounter,
                       uint64_t& inlineBytes, std::string& error);

}  // namespace mail
