/*
 * Replaces the global operator new and delete so that a test can make one chosen allocation fail.
 * Between Start and Stop each allocation is counted, and the one whose number matches throws
 * std::bad_alloc.
 */
#include "allocation_failures.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_failures {
namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_count{0};
std::atomic<long> g_failAt{-1};
std::atomic<bool> g_failed{false};

void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        const long number = g_count.fetch_add(1, std::memory_order_relaxed);
        // Numbers start at 0, so failAt 2 fails the third allocation, and -1 never matches.
        if (number == g_failAt.load(std::memory_order_relaxed)) {
            g_failed = true;
            throw std::bad_alloc();
        }
    }
    // operator new must not return null, even for size 0.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

}  // namespace

void Start(long failAt) {
    g_count = 0;
    g_failed = false;
    g_failAt = failAt;
    // Set last, so that counting begins with fresh values.
    g_counting = true;
}

long Stop() {
    g_counting = false;
    g_failAt = -1;
    return g_count;
}

bool Failed() { return g_failed; }

}  // namespace allocation_failures

void* operator new(std::size_t size) { return allocation_failures::Allocate(size); }
void* operator new[](std::size_t size) { return allocation_failures::Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
