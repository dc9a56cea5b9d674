#pragma once

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

// This process's folder below the engine tree of a temp folder.
inline std::filesystem::path ProcessTempFolder(const std::filesystem::path& tmpdir) {
    return tmpdir / ("Corvalent-" + std::to_string(::geteuid())) / "Mailvane" /
           std::to_string(::getpid());
}

// The job folders this process has below the engine tree of a temp folder: what a conversion
// must not leave behind.
inline size_t JobFoldersLeft(const std::filesystem::path& tmpdir) {
    const std::filesystem::path root = ProcessTempFolder(tmpdir);
    std::error_code error;
    if (!std::filesystem::exists(root, error)) return 0;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(root, error), {}));
}

// True when this process's folder is there, even empty: a finished conversion leaves none.
inline bool ProcessTempFolderLeft(const std::filesystem::path& tmpdir) {
    std::error_code error;
    return std::filesystem::exists(ProcessTempFolder(tmpdir), error);
}
