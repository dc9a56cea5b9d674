/*
 * Gives each calling thread its own alternate signal stack, so that handlers installed with
 * SA_ONSTACK can run even when the normal stack is exhausted. The first call on a thread maps and
 * registers it, and thread exit undoes both. Failure is silent and is not retried on that thread.
 */
#include "platform/alternate_signal_stack.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

namespace platform {
namespace {

constexpr size_t kStackBytes = 65536;

class AlternateStack {
public:
    AlternateStack() {
        const long minimum = ::sysconf(_SC_MINSIGSTKSZ);
        size_ = kStackBytes;
        // A system minimum of 20000 bytes raises the size to 80000; a failed query returns -1 and
        // keeps the default.
        if (minimum > 0 && static_cast<size_t>(minimum) * 4 > size_) {
            size_ = static_cast<size_t>(minimum) * 4;
        }
        const long page = ::sysconf(_SC_PAGESIZE);
        // One guard page below the stack, so an overflow of the handler itself faults cleanly.
        void* mapping = ::mmap(nullptr, size_ + static_cast<size_t>(page), PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (mapping == MAP_FAILED) return;
        ::mprotect(mapping, static_cast<size_t>(page), PROT_NONE);
        stack_t stack{};
        // The usable part starts one page in, leaving the guard page at the low end.
        stack.ss_sp = static_cast<char*>(mapping) + page;
        stack.ss_size = size_;
        if (::sigaltstack(&stack, nullptr) != 0) {
            ::munmap(mapping, size_ + static_cast<size_t>(page));
            return;
        }
        // Set only after registration succeeded; null tells the destructor there is nothing to
        // undo.
        mapping_ = mapping;
        mappingSize_ = size_ + static_cast<size_t>(page);
    }
    ~AlternateStack() {
        if (mapping_ == nullptr) return;
        // The stack is switched off before its memory is unmapped, so the kernel never holds a
        // freed address.
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(mapping_, mappingSize_);
    }
    AlternateStack(const AlternateStack&) = delete;
    AlternateStack& operator=(const AlternateStack&) = delete;

private:
    void* mapping_ = nullptr;
    size_t size_ = 0;
    size_t mappingSize_ = 0;
};

}  // namespace

void EnsureAlternateSignalStack() {
    // Installed on the first call of each thread; its destructor runs at thread exit.
    thread_local AlternateStack stack;
    (void)stack;
}

}  // namespace platform
