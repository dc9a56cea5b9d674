#pragma once

#include <filesystem>
#include <string>

#include "mail/page/page_options.h"

namespace mail {

// HTML output shows the page's inline images from a folder beside it: copies the assets the
// page refers to into a new folder "<output base>_files" (" (2)" and on when that name is taken;
// nothing existing is ever written into or replaced) and points the page's "assets/<name>"
// references there. folder receives the folder made, or stays empty for a page without assets.
// False when the folder or a copy cannot be made; nothing is left behind then.
bool CopyInlineImagesBesideOutput(std::string& page, const std::filesystem::path& assetsFolder,
                                  const std::filesystem::path& output,
                                  std::filesystem::path& folder, std::string& error);

// Writes the HTML page at output with its inline images beside it (above). False with
// "Cannot write HTML output." or the copy's reason.
bool WriteHtmlOutput(const std::filesystem::path& page, const std::filesystem::path& assetsFolder,
                     const std::filesystem::path& output, std::string& error);

// WriteHtmlOutput with the page's HTML at hand.
bool WriteHtmlPage(std::string page, const std::filesystem::path& assetsFolder,
                   const std::filesystem::path& output, std::string& error);

// WriteHtmlPage with the page's assets held in memory: the ones it shows are written straight
// into the folder beside the output.
bool WriteHtmlPage(std::string page, const HeldAssets& assets, const std::filesystem::path& output,
                   std::string& error);

}  // namespace mail
