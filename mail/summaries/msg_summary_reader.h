#pragma once

#include <filesystem>
#include <string_view>

#include "mail/summaries/summary_record.h"

namespace mail {

// The eight bytes every compound (OLE) file, and so every Outlook .msg file, begins with.
inline constexpr std::string_view kCompoundFileSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

// True when the head of a file begins with the compound-file signature.
bool HasCompoundFileSignature(std::string_view head);

// Fills the summary from the properties of an Outlook .msg file: subject, sender name and
// address, and date. The Internet headers the message kept of its transport, when present, give
// the sender (with their display name) and the date with its own offset; the properties give
// the rest, and their times count as UTC. The record is reset first. False, with the record
// reset, when the file is no compound file or holds none of the properties.
bool ReadMsgSummary(const std::filesystem::path& path, SummaryRecord& summary);

}  // namespace mail
