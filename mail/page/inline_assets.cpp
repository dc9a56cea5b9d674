/*
 * Walks a MIME tree depth first and turns its image and application parts into numbered assets, on
 * disk or in held, noting the address for each Content-ID. Counter, byte total, map and error
 * belong to the caller and run through the whole recursion, so the numbering continues across
 * nested multiparts.
 */
#include "mail/page/inline_assets.h"

#include "mail/message/mime_message.h"
#include "platform/files.h"

namespace mail {
namespace {

// Pictures and files that a body may show by Content-ID. A part sent as a plain attachment
// (attachment disposition, no Content-ID) is listed with the attachments instead.
bool IsInlineAssetPart(const MimePart& part) {
    if (part.type != "image" && part.type != "application") return false;
    return part.disposition != PartDisposition::kAttachment || !part.contentId.empty();
}

}  // namespace

std::string AssetExtension(std::string_view subtype) {
    if (subtype == "jpeg" || subtype == "jpg") return ".jpg";
    if (subtype == "png") return ".png";
    if (subtype == "gif") return ".gif";
    if (subtype == "webp") return ".webp";
    if (subtype == "bmp") return ".bmp";
    return ".bin";
}

void WriteInlineAssets(const MimeMessage& message, const MimePart& part,
                       const std::filesystem::path& assetsFolder, std::string_view assetPrefix,
                       HeldAssets* held, ContentIdMap& contentIds, uint32_t& assetCounter,
                       uint64_t& inlineBytes, std::string& error) {
    if (part.isMultipart()) {
        for (const MimePart& child : part.children) {
            WriteInlineAssets(message, child, assetsFolder, assetPrefix, held, contentIds,
                              assetCounter, inlineBytes, error);
        }
        return;
    }
    if (!IsInlineAssetPart(part)) return;
    std::string content = message.PartContent(part);
    if (content.empty()) return;

    // The folder is made just before the first asset, so a message without assets creates none. If
    // that fails, the counter is still 0 and the next part tries again.
    if (held == nullptr && assetCounter == 0 && !platform::EnsureFolder(assetsFolder)) {
        error = "Cannot write inline asset.";
        return;
    }
    ++assetCounter;
    std::string name(assetPrefix);
    name += "asset_" + std::to_string(assetCounter) + AssetExtension(part.subtype);
    // Taken before the move below, after which the size of content is unspecified.
    const size_t bytes = content.size();
    if (held != nullptr) {
        (*held)[name] = std::move(content);
    } else if (!platform::WriteWholeFile(assetsFolder / name, content)) {
        // The number stays used, so the next asset gets a new name.
        error = "Cannot write inline asset.";
        return;
    }
    inlineBytes += bytes;
    // When two parts share a Content-ID, the later one takes over the entry.
    if (!part.contentId.empty()) contentIds[part.contentId] = "assets/" + name;
}

}  // namespace mail
