#pragma once

#include <cstdint>
#include <string>

namespace mail {

// The facts the file list shows for one message file, as the summary readers gather them:
// subject, sender and date; the engine gives it out as MessageSummary. A default-constructed
// record is the reset record (empty texts, no date, all numbers 0).
struct SummaryRecord {
    std::u16string sender_name;     // display name, white space collapsed; never begins with "/"
    std::u16string sender_address;  // a usable address of the sender, else empty
    std::u16string subject;         // decoded, white space collapsed
    bool has_date = false;          // the six date fields and the offset are valid
    // The date and time as written (the sender's local time); UTC when it comes from an Outlook
    // time property.
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t utc_offset_minutes = 0;  // offset of that local time from UTC
};

}  // namespace mail
