#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mail {

// The date of a message as its sender wrote it: the moment in UTC and the sender's offset.
struct MessageDate {
    boost::posix_time::ptime utc{boost::posix_time::not_a_date_time};
    int32_t offsetSeconds = 0;

    bool valid() const { return !utc.is_special(); }
};

// The date and time on the sender's clock: the moment in UTC moved by the sender's offset.
struct SenderLocalTime {
    int32_t year = 0;
    int32_t month = 0;    // 1-12
    int32_t day = 0;      // 1-31
    int32_t weekday = 0;  // 0 Sunday - 6 Saturday
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// Nothing for an invalid date or one whose local time the calendar cannot hold.
std::optional<SenderLocalTime> ToSenderLocalTime(const MessageDate& date);

// Reads a Date header value (RFC 5322 and the common variants real mail uses). An unusable value
// gives an invalid date.
MessageDate ParseMessageDate(std::string_view value);

}  // namespace mail
