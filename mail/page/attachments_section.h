#pragma once

#include <string>
#include <string_view>

#include "mail/page/page_options.h"

namespace mail {

class MimeMessage;

// Appends the attachments section of a message page: one line per listed attachment with its
// name, size and, when attachments are staged, a link (a placeholder for PDF output, the saved
// file for HTML output). Calls the stager of the options once per attachment and
// hands one link entry per attachment on in the link context. Writes nothing for a message
// without attachments. bodyHtml is the HTML body the page shows, before any rewriting.
void WriteAttachmentsSection(std::string& fragment, const MimeMessage& message,
                             const PageOptions& options, std::string_view bodyHtml);

}  // namespace mail
