#include "platform/environment.h"

#include <cstdlib>
#include <cstring>

namespace platform {

std::optional<std::string> ReadEnvironment(const char* name, size_t maxLength) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    size_t length = std::strlen(value);
    if (length > maxLength) return std::nullopt;
    return std::string(value, length);
}

}  // namespace platform
