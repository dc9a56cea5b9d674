#pragma once

#include <unistd.h>

#include <cstddef>
#include <string_view>

namespace platform {

// Owns a file descriptor and closes it when it goes out of scope; -1 means none.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = other.release();
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor over to the caller, who closes it.
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now. False when the close reports an error: written data may never have reached
    // the file. True when there was nothing to close.
    bool Close() {
        const int fd = release();
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writes all bytes to the open descriptor, in pieces of at most 4 MiB, again after an
// interruption. False when a write fails or writes nothing (which would never end otherwise).
bool WriteAll(int fd, std::string_view bytes);

// Copies everything from one descriptor's position to its end into the other; false on a read or
// write error.
bool CopyToEnd(int from, int to);

}  // namespace platform
