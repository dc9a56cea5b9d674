/*
 * Holds the rules that turn raw text and numbers into values fit for a SummaryRecord. The text
 * functions take views and return new strings, so a caller may assign a result back to the string
 * it passed in. SetSummaryDate writes the date fields and their flag together, so they cannot
 * disagree.
 */
#include "mail/summaries/summary_fields.h"

#include "mail/message/header_texts.h"
#include "mail/text/utf8.h"

namespace mail {

namespace {

bool IsPlaceholderAddress(std::u16string_view address) {
    // The qualifier is needed: the unqualified name would find this UTF-16 overload, which hides
    // the UTF-8 one.
    return mail::IsPlaceholderAddress(Utf16ToUtf8(address));
}

bool IsTrimmedByQuoteTrim(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'"';
}

}  // namespace

std::u16string CollapseWhiteSpace(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (char16_t c : text) {
        if (c == 0) continue;
        if (c <= 0x20) {
            pendingSpace = true;
            continue;
        }
        // A space is written only once a later character needs it, so none is left at either end:
        // " a \r\n b " gives "a b".
        if (pendingSpace && !out.empty()) out.push_back(u' ');
        pendingSpace = false;
        out.push_back(c);
    }
    return out;
}

std::u16string TrimSpaceAndQuotes(std::u16string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimmedByQuoteTrim(text[begin])) ++begin;
    while (end > begin && IsTrimmedByQuoteTrim(text[end - 1])) --end;
    return std::u16string(text.substr(begin, end - begin));
}

bool IsUsableAddress(std::u16string_view address) {
    if (address.empty() || address.front() == u'/') return false;
    if (address.find(u'@') == std::u16string_view::npos) return false;
    return !IsPlaceholderAddress(address);
}

bool SetSummaryDate(SummaryRecord& summary, int32_t year, int32_t month, int32_t day, int32_t hour,
                    int32_t minute, int32_t second, int32_t utcOffsetMinutes) {
    // Only year, month and day decide; the time and offset are stored as passed.
    bool valid = year >= 1602 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    summary.has_date = valid;
    summary.year = valid ? year : 0;
    summary.month = valid ? month : 0;
    summary.day = valid ? day : 0;
    summary.hour = valid ? hour : 0;
    summary.minute = valid ? minute : 0;
    summary.second = valid ? second : 0;
    summary.utc_offset_minutes = valid ? utcOffsetMinutes : 0;
    return valid;
}

}  // namespace mail
