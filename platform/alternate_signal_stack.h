#pragma once

namespace platform {

// Gives the calling thread an alternate signal stack of its own (64 KiB, or the system's minimum
// when that is larger), so that a handler installed with SA_ONSTACK still runs after the thread
// overflowed its stack. Freed when the thread ends. A second call on the same thread does nothing.
void EnsureAlternateSignalStack();

}  // namespace platform
