/*
 * Writes a file by way of a randomly named temporary one beside it, reporting failure as text in
 * error.
 */
#include "picture/detail/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_replace.h"
#include "platform/secure_random.h"

namespace picture::detail {
namespace {

std::string RandomTempName() {
    // Eight random bytes become 16 hex digits, so parallel writes to one folder don't collide in
    // practice.
    unsigned char random[8] = {};
    if (!platform::FillSecureRandom(random, sizeof random)) return {};
    std::string name = ".postrel-";
    char hex[3];
    for (unsigned char byte : random) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        name += hex;
    }
    return name + ".tmp";
}

}  // namespace

bool WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes,
                        std::string& error) {
    // A bare file name has no parent path; the current folder stands in, keeping the temporary
    // file next to its target.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string name = RandomTempName();
    if (name.empty()) {
        error = "cannot write " + target.string() + ": no random source";
        return false;
    }
    if (!platform::ReplaceFileThroughTemp(target, folder / name, bytes, 0666)) {
        error = "cannot write " + target.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace picture::detail
