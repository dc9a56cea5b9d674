#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

// Reads a whole regular file (never through a symbolic link) of 1 to sizeLimit bytes. False, with
// empty bytes, when it cannot be opened, is no regular file, is empty, holds 4 GiB or more or
// more than the limit, or gives fewer bytes than its size.
bool ReadWholeFileLimited(const std::filesystem::path& path, std::string& bytes,
                          uint64_t sizeLimit);

// The same for the log file, under the lock its writers share, so no line is read half-written.
bool ReadLogFileLimited(const std::filesystem::path& logFile, std::string& bytes,
                        uint64_t sizeLimit);

}  // namespace app
