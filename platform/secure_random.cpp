/*
 * Fills a buffer with random bytes from the kernel, asking again for the remainder after a short
 * read or an interrupting signal; on false the buffer may be partly filled.
 */
#include "platform/secure_random.h"

#include <sys/random.h>

#include <cerrno>

namespace platform {

bool FillSecureRandom(void* buffer, size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::getrandom(bytes + filled, size - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return false;
        filled += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace platform
