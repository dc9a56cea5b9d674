#include <utility>

#include "mail/engine/engine.h"
#include "mail/summaries/message_summary_reader.h"

bool ReadMessageSummary(const char* path, MessageSummary& summary) {
    mail::SummaryRecord record;
    bool found = mail::ReadSummaryRecord(path, record);
    summary.sender_name = std::move(record.sender_name);
    summary.sender_address = std::move(record.sender_address);
    summary.subject = std::move(record.subject);
    summary.has_date = record.has_date;
    summary.year = record.year;
    summary.month = record.month;
    summary.day = record.day;
    summary.hour = record.hour;
    summary.minute = record.minute;
    summary.second = record.second;
    summary.utc_offset_minutes = record.utc_offset_minutes;
    return found;
}
