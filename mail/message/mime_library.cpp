/*
 * Initialises GMime at most once per process, whichever thread asks first.
 */
#include "mail/message/mime_library.h"

#include <gmime/gmime.h>

#include <mutex>

namespace mail {

void EnsureMimeLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

}  // namespace mail
