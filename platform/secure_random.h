#pragma once

#include <cstddef>

namespace platform {

// Fills the buffer from the system's cryptographically strong random source (getrandom); false
// when the source cannot give enough bytes.
bool FillSecureRandom(void* buffer, size_t size);

}  // namespace platform
