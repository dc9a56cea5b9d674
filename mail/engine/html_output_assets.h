#pragma once

#include <filesystem>
#include <string>

namespace mail {

// HTML output shows the page's inline images from a folder beside it: copies the files of the
// job's assets folder into "<output base>_files/" and points the page's "assets/<name>"
// references there. Returns the page text to write; a page without assets comes back as it is.
// False when the folder or a copy cannot be made.
bool CopyInlineImagesBesideOutput(std::string& page, const std::filesystem::path& assetsFolder,
                                  const std::filesystem::path& output, std::string& error);

// Writes the HTML page at output with its inline images beside it (above). False with
// "Cannot write HTML output." or the copy's reason.
bool WriteHtmlOutput(const std::filesystem::path& page, const std::filesystem::path& assetsFolder,
                     const std::filesystem::path& output, std::string& error);

}  // namespace mail
