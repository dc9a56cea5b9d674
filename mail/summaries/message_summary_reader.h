#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "mail/summaries/summary_record.h"

namespace mail {

// The head of a message file: chunks up to the end of the header block, the first chunk of a
// compound file, or 512 KiB, whichever comes first. False when nothing could be read.
bool ReadHeadOfFile(const std::filesystem::path& path, std::string& head);

// The lines of a header block that a summary needs, as a small message text (From, Sender,
// Subject and Date with their continuations), and the raw Subject and From values.
struct SummaryHeaders {
    std::string text;
    std::string rawSubject;
    std::string rawFrom;
};
SummaryHeaders PickSummaryHeaders(std::string_view block);

// Fills the record from a header block: through the loading ladder, else from the raw values.
// True when facts were found.
bool SummarizeHeaderBlock(std::string_view block, SummaryRecord& summary);

// Reads the subject, sender and date of an .eml or Outlook .msg file from the head of the file
// only. False (and a reset record) when no facts were found; nothing is thrown.
bool ReadSummaryRecord(const char* path, SummaryRecord& summary);

}  // namespace mail
