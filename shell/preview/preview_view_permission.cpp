/*
 * Lets the browser view be made for a non-root user, or for root once the sandbox variable is set,
 * and supplies the text that explains a refusal.
 */
#include "shell/preview/preview_view_permission.h"

#include <unistd.h>

#include "platform/environment.h"

namespace shell {

bool PreviewViewAllowed(unsigned effectiveUid, const std::optional<std::string>& disableSandbox) {
    // Only presence counts: uid 0 with an empty string passes, uid 0 with nullopt does not.
    return effectiveUid != 0 || disableSandbox.has_value();
}

bool PreviewViewAllowedHere() {
    return PreviewViewAllowed(::geteuid(), platform::ReadEnvironment(kDisableSandboxVariable));
}

const char* RootWithoutSandboxReason() {
    // Static, so the returned pointer stays valid after the call.
    static const std::string reason =
        std::string(
            "The HTML preview cannot run as the root user: its browser's sandbox does "
            "not work for root. Start the program as a normal user, or set the "
            "environment variable ") +
        kDisableSandboxVariable + "=1 to run the preview without its sandbox.";
    return reason.c_str();
}

}  // namespace shell
