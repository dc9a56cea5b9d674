#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mail/page/page_options.h"
#include "mail/pdf/attachment_pass_types.h"

namespace mail {

// Joins the rendered parts, in the order given, into one PDF at output. With a link context that
// has entries, the attachment pass runs over every appended page and the staged attachments are
// embedded once, in the combined file; the entries and links of lost messages are left out.
// Without one (or with no entries) the pages are copied as they are. counters and lostSet may be
// null. elapsedMs is the time the merge took, or 0 when it stopped at an empty parts list, a part
// that cannot be opened or an output that cannot be created. False with a fixed English error
// text on failure; the counters then hold what was counted so far.
bool MergePdfParts(const std::vector<std::filesystem::path>& parts,
                   const std::filesystem::path& output, const LinkContext* linkContext,
                   AttachmentMode attachmentMode, const LostMessageSet* lostSet,
                   AttachmentPassCounters* counters, uint32_t& elapsedMs, std::string& error);

}  // namespace mail
