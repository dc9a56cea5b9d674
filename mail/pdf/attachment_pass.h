#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "mail/page/page_options.h"
#include "mail/pdf/attachment_pass_types.h"

namespace mail {

// Writes the rendered PDF of a message to output with its attachment links resolved: in embed
// mode the links become file-attachment annotations and the staged files are embedded, links to
// attachments bound for the attachments folder point at the saved files (embed and folder
// modes), and every other link of this conversion is taken off its page. The input is only
// read. False with a fixed English error text when the output could not be written; the
// counters then hold what was counted so far.
bool PostProcessRenderedPdf(const std::filesystem::path& input, const std::filesystem::path& output,
                            const LinkContext& linkContext, AttachmentMode attachmentMode,
                            AttachmentPassCounters& counters, std::string& error);

}  // namespace mail
