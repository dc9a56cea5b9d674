#include "picture/detail/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/descriptor.h"
#include "platform/secure_random.h"

namespace picture::detail {
namespace {

std::string RandomTempName() {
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
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string name = RandomTempName();
    if (name.empty()) {
        error = "cannot write " + target.string() + ": no random source";
        return false;
    }
    const std::filesystem::path temp = folder / name;
    platform::Descriptor fd(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        error = "cannot write " + target.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!platform::WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        error = "cannot write " + target.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd.release());
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot write " + target.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace picture::detail
