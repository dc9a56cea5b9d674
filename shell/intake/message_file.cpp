#include "shell/intake/message_file.h"

#include <string>
#include <string_view>

namespace shell {

bool IsMessageFile(const std::filesystem::path& path) {
    constexpr std::string_view kExtension = ".eml";
    const std::string name = path.filename().native();
    if (name.size() < kExtension.size()) return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - kExtension.size());
    for (size_t i = 0; i < kExtension.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kExtension[i]) return false;
    }
    return true;
}

std::vector<std::filesystem::path> MessageFilesOf(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& path : paths) {
        if (IsMessageFile(path)) files.push_back(path);
    }
    return files;
}

}  // namespace shell
