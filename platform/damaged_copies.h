#pragma once

// The kept copies of a damaged file, each under a name of its own beside it:
// "<file>.bad-YYYYMMDD-HHMMSS" for the local time it was set aside, with "-2", "-3" and so on
// for further copies of the same second, so that no copy ever replaces another.

#include <ctime>
#include <filesystem>
#include <vector>

namespace platform {

// How many copies of one file are kept: the newest ones.
inline constexpr size_t kKeptDamagedCopies = 5;

// The first such name for the given time that nothing has yet (no file, link or folder); empty
// when all of that second are taken.
std::filesystem::path FreeDamagedCopyName(const std::filesystem::path& file, std::time_t now);

// Removes the copies of file beyond the newest kKeptDamagedCopies (by the time and number in
// their names) and returns their paths. Only this user's regular files of exactly that name form
// are counted or removed.
std::vector<std::filesystem::path> RemoveOldDamagedCopies(const std::filesystem::path& file);

}  // namespace platform
