/*
 * Converts between a Date header's text and the sender's clock time. ParseMessageDate pads short
 * zones, lets GMime parse the result, and keeps the UTC moment and the offset apart;
 * ToSenderLocalTime later adds them together and splits the sum into calendar fields. Failure
 * shows as an invalid MessageDate in the first and as an empty optional in the second.
 */
#include "mail/message/message_date.h"

#include <gmime/gmime.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/conversion.hpp>
#include <exception>
#include <string>

#include "mail/message/mime_library.h"

namespace mail {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Some mailers write the zone with three digits ("-600" for "-0600"); the library would read
// such a zone as UTC. Each blank-separated "+hmm" or "-hmm" gets its leading zero back.
std::string PadThreeDigitZones(std::string_view value) {
    std::string text;
    text.reserve(value.size() + 2);
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const bool tokenStart = i == 0 || value[i - 1] == ' ' || value[i - 1] == '\t';
        // Exactly three digits must follow the sign: "-0600" has a fourth and stays as it is, and
        // the hyphens in "02-123-2021" do not start a token.
        if (tokenStart && (c == '+' || c == '-') && i + 3 < value.size() && IsDigit(value[i + 1]) &&
            IsDigit(value[i + 2]) && IsDigit(value[i + 3]) &&
            (i + 4 == value.size() || !IsDigit(value[i + 4]))) {
            text += c;
            text += '0';
            // Only the sign and the zero are written here; the next rounds copy the digits, so
            // "-600" becomes "-0600".
            continue;
        }
        text += c;
    }
    return text;
}

}  // namespace

MessageDate ParseMessageDate(std::string_view value) {
    MessageDate date;
    EnsureMimeLibrary();
    std::string text = PadThreeDigitZones(value);
    GDateTime* parsed = g_mime_utils_header_decode_date(text.c_str());
    // The default utc is not_a_date_time, so valid() is false for the caller.
    if (parsed == nullptr) return date;
    const int64_t unixSeconds = g_date_time_to_unix(parsed);
    const GTimeSpan offset = g_date_time_get_utc_offset(parsed);
    g_date_time_unref(parsed);
    date.utc = boost::posix_time::from_time_t(0) + boost::posix_time::seconds(unixSeconds);
    // GLib gives the offset in microseconds: -18000000000 becomes -18000 seconds, which is five
    // hours west.
    date.offsetSeconds = static_cast<int32_t>(offset / G_TIME_SPAN_SECOND);
    return date;
}

std::optional<SenderLocalTime> ToSenderLocalTime(const MessageDate& date) {
    if (!date.valid()) return std::nullopt;
    // Boost throws for years outside its calendar. A moment late on 31 December 9999 with a
    // positive offset can land in year 10000, and then gives nothing.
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
