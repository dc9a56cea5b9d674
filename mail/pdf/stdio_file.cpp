#include "mail/pdf/stdio_file.h"

#include <string>

namespace mail {

StdioFile OpenStdioFile(const std::filesystem::path& path, const char* mode) {
    // "e" is glibc's close-on-exec flag, so no child process inherits the descriptor.
    const std::string closeOnExecMode = std::string(mode) + "e";
    return StdioFile(std::fopen(path.c_str(), closeOnExecMode.c_str()));
}

}  // namespace mail
