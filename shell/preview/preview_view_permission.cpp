#include "shell/preview/preview_view_permission.h"

#include <unistd.h>

#include "platform/environment.h"

namespace shell {

bool PreviewViewAllowed(unsigned effectiveUid, const std::optional<std::string>& disableSandbox) {
    return effectiveUid != 0 || disableSandbox.has_value();
}

bool PreviewViewAllowedHere() {
    return PreviewViewAllowed(::geteuid(), platform::ReadEnvironment(kDisableSandboxVariable));
}

}  // namespace shell
