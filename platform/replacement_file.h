#pragma once

#include <filesystem>
#include <string_view>

#include "platform/descriptor.h"

namespace platform {

// A new file in the folder of a target path, created exclusively under a name of its own, that
// takes the target's place only when committed: the rename replaces whatever is at the target (a
// symbolic link included) and never writes through it. Removed when it goes uncommitted.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::filesystem::path& target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // False when the file could not be created.
    bool valid() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    // Open for writing until Commit; the new file may also be written again by its path.
    int descriptor() const { return file_.get(); }

    // Closes the file and renames it onto the target; false (the file removed) when either fails.
    bool Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    Descriptor file_;
};

// Writes the bytes into a new file beside the target and renames it into place.
bool WriteFileReplacing(const std::filesystem::path& target, std::string_view contents);
// Copies source into a new file beside the target and renames it into place.
bool CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace platform
