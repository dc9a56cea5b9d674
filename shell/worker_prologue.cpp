/*
 * Keeps one process-wide callback behind a mutex: one function replaces it, the other copies it
 * and runs the copy.
 */
#include "shell/worker_prologue.h"

#include <mutex>
#include <utility>

namespace shell {
namespace {

std::mutex& PrologueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& Prologue() {
    static std::function<void()> prologue;
    return prologue;
}

}  // namespace

void SetWorkerThreadPrologue(std::function<void()> prologue) {
    std::lock_guard lock(PrologueMutex());
    Prologue() = std::move(prologue);
}

void RunWorkerThreadPrologue() {
    // The copy is called outside the lock, so a slow prologue blocks no other thread and may
    // itself set a new one.
    std::function<void()> prologue;
    {
        std::lock_guard lock(PrologueMutex());
        prologue = Prologue();
    }
    if (prologue) prologue();
}

}  // namespace shell
