/*
 * Carries one answer from any caller of Answer to the thread blocked in Wait, through a promise
 * and its future.
 */
#include <utility>

#include "shell/batch_ports.h"

namespace shell {

FileExistsRequest::FileExistsRequest(std::filesystem::path output)
    : output_(std::move(output)), future_(promise_.get_future()) {}

FileExistsRequest::~FileExistsRequest() = default;

void FileExistsRequest::Answer(OverwriteChoice choice) {
    std::lock_guard lock(mutex_);
    // The first answer wins; a second set_value would throw std::future_error.
    if (answered_) return;
    answered_ = true;
    promise_.set_value(choice);
}

bool FileExistsRequest::answered() {
    std::lock_guard lock(mutex_);
    return answered_;
}

OverwriteChoice FileExistsRequest::Wait() { return future_.get(); }

}  // namespace shell
