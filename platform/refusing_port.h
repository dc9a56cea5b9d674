#pragma once

#include <cstdint>

#include "platform/descriptor.h"

namespace platform {

// A TCP port on 127.0.0.1 that is bound but never listened on, so that every connection to it is
// refused at once, for as long as the object lives. A child process pointed at it as its proxy
// reaches no network. port() is 0 when no port could be had.
class RefusingLoopbackPort {
public:
    RefusingLoopbackPort();
    uint16_t port() const { return port_; }

private:
    Descriptor socket_;
    uint16_t port_ = 0;
};

}  // namespace platform
