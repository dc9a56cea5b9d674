#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "mail/page/page_head.h"
#include "mail/page/page_options.h"

namespace mail {

struct LoadedMessage;

// The message page: one HTML file that every output starts from. The fragment is what stands
// between its <body> and </body>: header table, body section and attachments section. An empty
// work folder serves a page built in memory only, without pictures (PageOptions::includeImages
// and pageFile off).
bool BuildMessagePage(const LoadedMessage& message, const std::filesystem::path& workFolder,
                      const PageOptions& options, PageLocation& location, std::string& error);

// The fragment alone; inlineBytes, when not null (the merged driver's counter), has the inline
// asset bytes of the message added to it.
bool BuildMessageFragment(const LoadedMessage& message, const std::filesystem::path& workFolder,
                          const PageOptions& options, std::string& fragment, uint64_t* inlineBytes,
                          std::string& error);

}  // namespace mail
