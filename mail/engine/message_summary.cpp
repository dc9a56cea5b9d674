#include "mail/engine/engine.h"
#include "mail/summaries/message_summary_reader.h"

bool ReadMessageSummary(const char* path, MessageSummary& summary) {
    return mail::ReadSummaryRecord(path, summary);
}
