#pragma once

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

// The job folders this process has below the engine tree of a temp folder: what a conversion
// must not leave behind.
inline size_t JobFoldersLeft(const std::filesystem::path& tmpdir) {
    const std::filesystem::path root = tmpdir / ("Corvalent-" + std::to_string(::geteuid())) /
                                       "Mailvane" / std::to_string(::getpid());
    std::error_code error;
    if (!std::filesystem::exists(root, error)) return 0;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(root, error), {}));
}
