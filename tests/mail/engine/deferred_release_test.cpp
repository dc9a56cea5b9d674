#include "mail/engine/deferred_release.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Records on which thread it was destroyed.
struct Tracked {
    std::atomic<int>& destroyed;
    std::thread::id& where;
    ~Tracked() {
        where = std::this_thread::get_id();
        ++destroyed;
    }
};

TEST(DeferredReleaseTest, FreesOnItsOwnThreadAndIsDoneWhenDestroyed) {
    std::atomic<int> destroyed{0};
    std::thread::id first;
    std::thread::id second;
    {
        mail::DeferredRelease release;
        release.Give(std::make_shared<Tracked>(destroyed, first));
        // A second object waits for the first to be freed.
        release.Give(std::make_shared<Tracked>(destroyed, second));
        EXPECT_GE(destroyed.load(), 1);
    }
    EXPECT_EQ(destroyed.load(), 2);
    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_NE(second, std::this_thread::get_id());

    mail::DeferredRelease unused;
    unused.Give(nullptr);
}

}  // namespace
