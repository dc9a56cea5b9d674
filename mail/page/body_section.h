#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "mail/message/message_loader.h"
#include "mail/page/page_options.h"

namespace mail {

// The body of a message page: its HTML text (sanitised, or with inline images pointed at the
// assets, or without image tags, as the options ask), else its plain text escaped in a
// pre-formatted block, else "<p><em>(No displayable body)</em></p>". With includeImages the
// message's inline images are first written into the assets folder (see WriteInlineAssets) and
// their bytes added to inlineBytes. collectedHtml is the HTML text as found in the message
// (converted to UTF-8, not rewritten), for the attachment list. False only when an inline image
// cannot be written, with error "Cannot write inline asset.".
bool BuildBodySection(const LoadedMessage& message, const std::filesystem::path& assetsFolder,
                      const PageOptions& options, std::string& bodyHtml, std::string& collectedHtml,
                      uint64_t& inlineBytes, std::string& error);

}  // namespace mail
