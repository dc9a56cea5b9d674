#pragma once

#include <cstdint>
#include <filesystem>

namespace mail {

// The per-file output of a batch: the output folder, the input's name without its last
// extension, and ".pdf", ".html" or ".txt" by format.
std::filesystem::path BuildOutputPath(const std::filesystem::path& folder,
                                      const std::filesystem::path& input, uint32_t format);

}  // namespace mail
