#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mail {

// Where a built page lies: its index.html and the work folder that holds it.
struct PageLocation {
    std::filesystem::path page;
    std::filesystem::path folder;
    // The page's HTML, as written to the file (or in its place, see PageOptions::pageFile).
    std::string html;
};

// The markup that opens the header table of a page and each label cell of its rows.
inline constexpr std::string_view kHeaderTableStart = "<table class=\"hdr\">";
inline constexpr std::string_view kHeaderLabelStart = "<td class=\"lbl\">";

// Appends the style rules of the message pages (body, header table, attachments section, wide
// content), which combined documents share.
void AppendPageStyles(std::string& css);

// Appends the head that message pages and recovered pages share, up to and including "<body>",
// with the title (already escaped).
void AppendPageHead(std::string& page, std::string_view escapedTitle);

// Writes the page as index.html into the folder and fills the location, the page's HTML
// included; false with "Cannot write index.html." when the file cannot be written. Without
// writeFile, only the location is filled: outputs made from the HTML itself need no file.
bool WritePageFile(std::string page, const std::filesystem::path& folder, PageLocation& location,
                   std::string& error, bool writeFile = true);

}  // namespace mail
