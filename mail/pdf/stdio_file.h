#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace mail {

struct StdioFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

// Opens a file in binary mode for reading ("rb") or writing ("wb"), close-on-exec; null on
// failure.
StdioFile OpenStdioFile(const std::filesystem::path& path, const char* mode);

}  // namespace mail
