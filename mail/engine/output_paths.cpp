#include "mail/engine/output_paths.h"

#include <string>

namespace mail {

std::filesystem::path BuildOutputPath(const std::filesystem::path& folder,
                                      const std::filesystem::path& input, uint32_t format) {
    std::string name = input.filename().string();
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    name += format == 1 ? ".html" : format == 2 ? ".txt" : ".pdf";
    return folder / name;
}

}  // namespace mail
