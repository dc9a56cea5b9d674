/*
 * Renders a record's date as one string, so a test compares every field at once.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// "2021-03-02 09:05:07 +0530", or "no date", of a public or an inner summary record.
template <typename Summary>
std::string DateText(const Summary& summary) {
    if (!summary.has_date) return "no date";
    char text[64];
    // The sign is printed separately: -690 gives '-', then 690 / 60 = 11 and 690 % 60 = 30, so
    // "-1130".
    int offset = summary.utc_offset_minutes;
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %c%02d%02d", summary.year,
                  summary.month, summary.day, summary.hour, summary.minute, summary.second,
                  offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60);
    return text;
}
