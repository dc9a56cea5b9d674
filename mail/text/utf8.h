#pragma once

// The engine's UTF-8 helpers are the platform's: ill-formed input becomes U+FFFD, one per
// maximal bad subpart, as the Unicode standard recommends.

#include "platform/utf8.h"

namespace mail {

using platform::AppendUtf8;
using platform::IsWellFormedUtf8;
using platform::RepairUtf8;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

}  // namespace mail
