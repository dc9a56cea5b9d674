#pragma once

#include <cstdint>
#include <streambuf>

namespace mail {

// A stream buffer that keeps nothing and counts the bytes written into it, to measure decoded
// content without holding it.
class CountingBuf : public std::streambuf {
public:
    ~CountingBuf() override = default;
    uint64_t count() const { return count_; }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        ++count_;
        return c;
    }
    std::streamsize xsputn(const char_type*, std::streamsize n) override {
        count_ += static_cast<uint64_t>(n);
        return n;
    }

private:
    uint64_t count_ = 0;
};

}  // namespace mail
