#pragma once

// Calls that a worker thread queues for the window thread travel through Qt's event queue. Qt is
// not built with ThreadSanitizer, so the queue's lock is invisible to it, and everything the
// worker built for the call looks raced with the window thread that uses and frees it. These
// marks tell ThreadSanitizer what the queue guarantees; in other builds they are nothing.

#include <utility>

#if defined(__SANITIZE_THREAD__)
#define POSTREL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define POSTREL_THREAD_SANITIZER 1
#endif
#endif

#if defined(POSTREL_THREAD_SANITIZER)
extern "C" {
void __tsan_acquire(void* address);
void __tsan_release(void* address);
void __tsan_ignore_thread_begin();
void __tsan_ignore_thread_end();
}
#endif

namespace platform {
namespace thread_handoff {

// One mark for the whole queue, as Qt takes one lock for every call posted to a thread.
inline char queueMark;

inline void MarkPosted() {
#if defined(POSTREL_THREAD_SANITIZER)
    __tsan_release(&queueMark);
#endif
}

inline void MarkTaken() {
#if defined(POSTREL_THREAD_SANITIZER)
    __tsan_acquire(&queueMark);
#endif
}

// While a call is posted: the queue's own bookkeeping (its event, its copy of the call, its list)
// is Qt's to order, and unseen.
class Posting {
public:
    Posting() {
#if defined(POSTREL_THREAD_SANITIZER)
        __tsan_ignore_thread_begin();
#endif
    }
    ~Posting() {
#if defined(POSTREL_THREAD_SANITIZER)
        __tsan_ignore_thread_end();
#endif
    }
    Posting(const Posting&) = delete;
    Posting& operator=(const Posting&) = delete;
};

// The call as it sits in the queue: whether it runs or is dropped unrun (its receiver went
// first), what the poster did before posting comes before.
template <typename Call>
class QueuedCall {
public:
    explicit QueuedCall(Call call) : call_(std::move(call)) {}
    QueuedCall(QueuedCall&& other)
        : call_(std::move(other.call_)), held_(std::exchange(other.held_, false)) {}
    QueuedCall& operator=(QueuedCall&&) = delete;
    ~QueuedCall() {
        if (held_) MarkTaken();
    }

    void operator()() {
        MarkTaken();
        call_();
    }

private:
    Call call_;
    bool held_ = true;
};

}  // namespace thread_handoff

// Hands `call` to `post`, which queues what it is given for another thread (a queued
// QMetaObject::invokeMethod). Safe on any thread; on the receiving thread itself it changes
// nothing.
template <typename Call, typename Post>
void PostHandOff(Call call, Post&& post) {
    thread_handoff::MarkPosted();
    const thread_handoff::Posting posting;
    std::forward<Post>(post)(thread_handoff::QueuedCall<Call>(std::move(call)));
}

}  // namespace platform
