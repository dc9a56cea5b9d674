#include "mail/message/message_date.h"

#include <gmime/gmime.h>

#include <boost/date_time/posix_time/conversion.hpp>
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

}  // namespace mail
