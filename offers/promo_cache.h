#pragma once

// The folder where promotion pictures are kept between runs: "corvalent/promos" in the user's
// cache folder ($XDG_CACHE_HOME, by default ~/.cache). Both levels are created 0700 and used only
// when lstat shows a real folder owned by this user; files in it are reached without following a
// symbolic link, so nothing planted there can redirect a read or a write.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace offers {

inline constexpr uint64_t kMaxPromoPictureBytes = 5 * 1024 * 1024;

// The cache folder, created when missing; empty when there is none that is safe to use.
std::filesystem::path PromoCacheFolder();
// The cache folder below a given base (tests); same rules.
std::filesystem::path PromoCacheFolderIn(const std::filesystem::path& base);

// "kelpromo<id><extension>".
std::string PromoPictureFileName(int32_t id, std::string_view extension);

// The picture's bytes when the name in the folder is a regular file (not a link) of this user of
// at most kMaxPromoPictureBytes; nullopt otherwise.
std::optional<std::string> ReadCachedPicture(const std::filesystem::path& folder,
                                             const std::string& name);
// Stores the bytes under the name: written to a new file beside it, synced, then renamed over
// the name (a link found there is replaced, never followed). False when that failed.
bool StoreCachedPicture(const std::filesystem::path& folder, const std::string& name,
                        std::string_view bytes);
// Removes the name from the folder (a link is unlinked, its target untouched).
void RemoveCachedPicture(const std::filesystem::path& folder, const std::string& name);

}  // namespace offers
