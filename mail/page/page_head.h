#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mail {

// Where a built page lies: its index.html and the work folder that holds it.
struct PageLocation {
    std::filesystem::path page;
    std::filesystem::path folder;
};

// Appends the head that message pages and recovered pages share, up to and including "<body>",
// with the title (already escaped).
void AppendPageHead(std::string& page, std::string_view escapedTitle);

// Writes the page as index.html into the folder and fills the location; false with
// "Cannot write index.html." when the file cannot be written.
bool WritePageFile(const std::string& page, const std::filesystem::path& folder,
                   PageLocation& location, std::string& error);

}  // namespace mail
