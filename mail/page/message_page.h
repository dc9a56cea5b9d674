#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "mail/page/page_head.h"
#include "mail/page/page_options.h"

namespace mail {

struct LoadedMessage;

// The message page: one HTML file that every output starts from. The fragment is what stands
// between its <body> and </body>: header table, body section and attachments section.
bool BuildMessagePage(const LoadedMessage& message, const std::filesystem::path& workFolder,
                      PageLocation& location, std::string& error, const PageOptions& options);

// The fragment alone; the merged driver passes a counter that the inline asset bytes of the
// message are added to.
bool BuildMessageFragment(const LoadedMessage& message, const std::filesystem::path& workFolder,
                          std::string& fragment, std::string& error, const PageOptions& options,
                          uint64_t* inlineBytes = nullptr);

// The From, Date, To, Cc and Subject rows.
void WriteHeaderTable(std::string& fragment, const LoadedMessage& message);

}  // namespace mail
