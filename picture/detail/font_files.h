#pragma once

#include <string>

namespace picture::detail {

// The font file that fontconfig chooses for a face name, weight (100 to 900, 400 regular) and
// slant, with its substitutions applied ("Arial" finds Liberation Sans where it is installed).
// Empty when fontconfig finds no font at all. Results are cached.
std::string FontFileForFace(const std::string& face, int weight, bool italic);

}  // namespace picture::detail
