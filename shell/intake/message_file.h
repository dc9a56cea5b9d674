#pragma once

// Which files the main window lists: message files, known by the extension ".eml" in any letter
// case. Every other file is passed over without a word.

#include <filesystem>
#include <vector>

namespace shell {

// True when the file name ends in ".eml" (any case); a name that is only ".eml" counts too.
bool IsMessageFile(const std::filesystem::path& path);

// The message files among the paths, in their order; a path given twice is kept twice.
std::vector<std::filesystem::path> MessageFilesOf(const std::vector<std::filesystem::path>& paths);

}  // namespace shell
