#pragma once

#include <string_view>

#include "mail/summaries/summary_record.h"

namespace mail {

// Summarises the Internet header block an Outlook message keeps of its transport (UTF-8 text):
// the subject, the sender of the first From mailbox (the Sender field when From gives neither
// name nor address) and the Date with its own offset. A first line "Microsoft Mail Internet
// Headers ..." (any case) is skipped. Fills only what it finds into the record, which the caller
// passes in reset; true when a header block was found.
bool SummarizeTransportHeaders(std::string_view headers, SummaryRecord& summary);

}  // namespace mail
