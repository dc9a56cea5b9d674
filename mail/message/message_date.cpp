#include "mail/message/message_date.h"

#include <gmime/gmime.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/conversion.hpp>
#include <exception>
#include <string>

#include "mail/message/mime_library.h"

namespace mail {

MessageDate ParseMessageDate(std::string_view value) {
    MessageDate date;
    EnsureMimeLibrary();
    std::string text(value);
    GDateTime* parsed = g_mime_utils_header_decode_date(text.c_str());
    if (parsed == nullptr) return date;
    const int64_t unixSeconds = g_date_time_to_unix(parsed);
    const GTimeSpan offset = g_date_time_get_utc_offset(parsed);
    g_date_time_unref(parsed);
    date.utc = boost::posix_time::from_time_t(0) + boost::posix_time::seconds(unixSeconds);
    date.offsetSeconds = static_cast<int32_t>(offset / G_TIME_SPAN_SECOND);
    return date;
}

std::optional<SenderLocalTime> ToSenderLocalTime(const MessageDate& date) {
    if (!date.valid()) return std::nullopt;
    try {
        const boost::posix_time::ptime local =
            date.utc + boost::posix_time::seconds(date.offsetSeconds);
        const boost::gregorian::date day = local.date();
        const boost::posix_time::time_duration time = local.time_of_day();
        SenderLocalTime result;
        result.year = static_cast<int32_t>(day.year());
        result.month = static_cast<int32_t>(day.month().as_number());
        result.day = static_cast<int32_t>(day.day());
        result.weekday = static_cast<int32_t>(day.day_of_week().as_number());
        result.hour = static_cast<int32_t>(time.hours());
        result.minute = static_cast<int32_t>(time.minutes());
        result.second = static_cast<int32_t>(time.seconds());
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace mail
