#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

// The bytes an unprivileged user may still write on the file system that holds the path
// (statvfs: f_bavail x f_frsize, capped at the largest 64-bit count); nullopt when the path
// cannot be examined.
std::optional<uint64_t> AvailableDiskBytes(const std::filesystem::path& path);

// True when both paths exist and lie on one file system (the same st_dev); false when they do
// not, or when either cannot be examined.
bool OnSameFileSystem(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace platform
