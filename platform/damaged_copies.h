#pragma once

// The kept copies of a damaged file, each under a name of its own beside it:
// "<file>.bad-YYYYMMDD-HHMMSS" for the local time it was set aside, with "-2", "-3" and so on
// for further copies of the same second, so that no copy ever replaces another.

#include <ctime>
#include <filesystem>

namespace platform {

// How many copies of one file are kept: the newest ones.
inline constexpr size_t kKeptDamagedCopies = 5;

// The first such name for the given time that nothing has yet (no file, link or folder); empty
// when all of that second are taken.
std::filesystem::path FreeDamagedCopyName(const std::filesystem::path& file, std::time_t now);

// Removes the copies of file beyond the newest kKeptDamagedCopies (by the time and number in
// their names). The copy just made counts as the newest whatever its name says, so a clock set
// back never removes it. Only this user's regular files of exactly that name form are counted
// or removed.
void RemoveOldDamagedCopies(const std::filesystem::path& file,
                            const std::filesystem::path& justMade);

}  // namespace platform
