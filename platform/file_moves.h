#pragma once

#include <filesystem>

namespace platform {

// Moves a file to a name where nothing exists yet: an existing file (or link, or folder) of the
// target name is never replaced, and the move then fails. Within one file system this is one
// rename (renameat2 with RENAME_NOREPLACE). Across file systems, and on file systems that do
// not know that flag, the file is copied with MoveByExclusiveCopy.
bool MoveFileNoReplace(const std::filesystem::path& source, const std::filesystem::path& target);

// The move by copy: the target is created exclusively (O_EXCL), filled, flushed to disk with
// fsync and closed, and only then is the source unlinked. A regular file is the only source it
// takes. When any step up to the close fails, the partial target is removed and the source is
// left as it was. When only the unlink of the source fails, the move still counts as done: the
// target is complete.
bool MoveByExclusiveCopy(const std::filesystem::path& source, const std::filesystem::path& target);

// Copies a regular file to a name where nothing exists yet (O_EXCL: an existing file, folder or
// link of that name makes it fail). A partial target is removed when the copy fails.
bool CopyFileExclusive(const std::filesystem::path& source, const std::filesystem::path& target);

// Puts a regular file at a name where nothing exists yet, for a source that is thrown away after:
// one rename within a file system, a copy (CopyFileExclusive, not flushed) across file systems,
// which leaves the source in place. Never replaces what exists at the target.
bool PlaceFileNoReplace(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace platform
