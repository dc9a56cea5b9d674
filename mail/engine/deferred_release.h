#pragma once

#include <memory>
#include <thread>

namespace mail {

// Destroys what it is given on a thread of its own, so that freeing a large structure overlaps
// the work after it; waits for that thread when it is destroyed itself. What it is given must
// need nothing else that could be gone by then.
class DeferredRelease {
public:
    DeferredRelease() = default;
    ~DeferredRelease();
    DeferredRelease(const DeferredRelease&) = delete;
    DeferredRelease& operator=(const DeferredRelease&) = delete;

    // Takes the last reference to the object; without a thread it is destroyed here.
    void Give(std::shared_ptr<void> object);

private:
    std::thread worker_;
};

}  // namespace mail
