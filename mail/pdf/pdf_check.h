#pragma once

#include <filesystem>

namespace mail {

// True when the file starts with a PDF header and qpdf can open it (its cross-reference data,
// repaired if need be, leads to a document catalogue).
bool IsOpenablePdf(const std::filesystem::path& path);

}  // namespace mail
