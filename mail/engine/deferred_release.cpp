/*
 * Runs one release thread at a time: a new object waits until the previous one is gone, because
 * assigning to a joinable std::thread terminates the process.
 */
#include "mail/engine/deferred_release.h"

#include <system_error>
#include <utility>

namespace mail {

DeferredRelease::~DeferredRelease() {
    if (worker_.joinable()) worker_.join();
}

void DeferredRelease::Give(std::shared_ptr<void> object) {
    if (worker_.joinable()) worker_.join();
    try {
        worker_ = std::thread([held = std::move(object)]() mutable { held.reset(); });
    } catch (const std::system_error&) {
        object.reset();
    }
}

}  // namespace mail
