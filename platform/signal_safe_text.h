#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Text building for code that may run inside a signal handler: a fixed buffer owned by the
// caller, no allocation, no locale, no stdio. What does not fit is dropped; the text stays
// zero-terminated.
class FixedText {
public:
    FixedText(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {
        if (capacity_ > 0) buffer_[0] = '\0';
    }

    FixedText& Append(const char* text);
    FixedText& Append(const char* text, size_t length);
    FixedText& AppendChar(char c);
    FixedText& AppendDecimal(uint64_t value, unsigned minDigits = 1);
    // Hexadecimal digits, at least minDigits of them (zero-padded).
    FixedText& AppendHex(uint64_t value, unsigned minDigits = 1, bool upperCase = false);

    const char* data() const { return buffer_; }
    size_t size() const { return size_; }

private:
    char* buffer_;
    size_t capacity_;
    size_t size_ = 0;
};

// A calendar date and time of day.
struct CivilTime {
    int year;
    int month;  // 1-12
    int day;    // 1-31
    int hour;
    int minute;
    int second;
};

// Splits seconds since 1970-01-01 00:00:00 (of whatever zone the caller has added in) into the
// proleptic Gregorian calendar, without touching the time-zone database.
CivilTime CivilFromUnixSeconds(int64_t seconds);

// The length of a zero-terminated text, as strlen, for code that must not depend on anything.
size_t TextLength(const char* text);

}  // namespace platform
