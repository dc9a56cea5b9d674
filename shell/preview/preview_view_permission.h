#pragma once

// Whether the HTML preview's browser view may be made in this process. Chromium's sandbox does
// not run for the root user and ends the whole process when asked to; the view is then made only
// when the user turned the sandbox off himself (QTWEBENGINE_DISABLE_SANDBOX set, to any value).
// The program never turns it off.

#include <optional>
#include <string>

namespace shell {

inline constexpr char kDisableSandboxVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";

// The rule itself: effectiveUid is the process's effective user id, disableSandbox the value of
// the variable (nullopt when unset).
bool PreviewViewAllowed(unsigned effectiveUid, const std::optional<std::string>& disableSandbox);

// The rule for this process, read afresh at every call.
bool PreviewViewAllowedHere();

// Why the view is not made for root, and what the user can do about it (one paragraph of
// English, naming the variable).
const char* RootWithoutSandboxReason();

}  // namespace shell
