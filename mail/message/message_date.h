#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <string_view>

namespace mail {

// The date of a message as its sender wrote it: the moment in UTC and the sender's offset.
struct MessageDate {
    boost::posix_time::ptime utc{boost::posix_time::not_a_date_time};
    int32_t offsetSeconds = 0;

    bool valid() const { return !utc.is_special(); }
};

// Reads a Date header value (RFC 5322 and the common variants real mail uses). An unusable value
// gives an invalid date.
MessageDate ParseMessageDate(std::string_view value);

}  // namespace mail
