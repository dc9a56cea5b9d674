#include "platform/signal_safe_text.h"

namespace platform {

FixedText& FixedText::Append(const char* text) { return Append(text, TextLength(text)); }

FixedText& FixedText::Append(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) AppendChar(text[i]);
    return *this;
}

FixedText& FixedText::AppendChar(char c) {
    if (size_ + 1 < capacity_) {
        buffer_[size_++] = c;
        buffer_[size_] = '\0';
    }
    return *this;
}

FixedText& FixedText::AppendDecimal(uint64_t value, unsigned minDigits) {
    char digits[24];
    unsigned count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < sizeof digits);
    while (count < minDigits && count < sizeof digits) digits[count++] = '0';
    while (count > 0) AppendChar(digits[--count]);
    return *this;
}

FixedText& FixedText::AppendHex(uint64_t value, unsigned minDigits, bool upperCase) {
    const char* alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[20];
    unsigned count = 0;
    do {
        digits[count++] = alphabet[value & 0xF];
        value >>= 4;
    } while (value != 0 && count < sizeof digits);
    while (count < minDigits && count < sizeof digits) digits[count++] = '0';
    while (count > 0) AppendChar(digits[--count]);
    return *this;
}

CivilTime CivilFromUnixSeconds(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Howard Hinnant's days-to-civil algorithm.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    CivilTime civil;
    civil.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    civil.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    civil.year = static_cast<int>(yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0));
    civil.hour = static_cast<int>(secondOfDay / 3600);
    civil.minute = static_cast<int>(secondOfDay / 60 % 60);
    civil.second = static_cast<int>(secondOfDay % 60);
    return civil;
}

size_t TextLength(const char* text) {
    size_t length = 0;
    if (text != nullptr) {
        while (text[length] != '\0') ++length;
    }
    return length;
}

}  // namespace platform
