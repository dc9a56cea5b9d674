#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mail/summaries/summary_record.h"

namespace mail {

// Field rules shared by the readers that fill a SummaryRecord.

// Every run of U+0001-U+0020 becomes one space, NUL characters are dropped, and the ends are
// trimmed.
std::u16string CollapseWhiteSpace(std::u16string_view text);

// Without spaces, tabs, CR, LF and double quotes at both ends.
std::u16string TrimSpaceAndQuotes(std::u16string_view text);

// An address worth showing: non-empty, not beginning with "/" (an Exchange directory name),
// holding an "@", and none of the placeholder addresses that stand for a missing sender.
bool IsUsableAddress(std::u16string_view address);

// Sets the date of the record when it is valid (year from 1602, month 1-12, day 1-31) and
// returns true; otherwise clears the date fields and the flag and returns false.
bool SetSummaryDate(SummaryRecord& summary, int32_t year, int32_t month, int32_t day, int32_t hour,
                    int32_t minute, int32_t second, int32_t utcOffsetMinutes);

}  // namespace mail
