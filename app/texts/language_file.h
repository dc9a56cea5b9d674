#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace app::texts {

// The texts of one language file: key (UTF-8, exact) to text.
using TextTable = std::unordered_map<std::string, std::u16string>;

// A larger language file counts as unreadable.
inline constexpr uint64_t kMaxLanguageFileBytes = 4 * 1024 * 1024;

// Decodes a whole language file and applies its line rules. The encoding comes from the first
// bytes: EF BB BF is UTF-8, FE FF is UTF-16 big-endian, anything else UTF-16 little-endian (with
// or without FF FE). Lines end at LF (a CR before it is dropped); empty lines, lines without
// "=" and lines starting with "=" are skipped; the key is trimmed, the value kept as it is but
// for the escapes "\r" (CR) and "\n" (LF); a later key wins.
TextTable ParseLanguageFile(std::string_view bytes);

// Reads and parses the file; nullopt when it is no readable regular file or is too large.
// A readable file that yields no key is logged once per read.
std::optional<TextTable> ReadLanguageFile(const std::filesystem::path& path);

}  // namespace app::texts
