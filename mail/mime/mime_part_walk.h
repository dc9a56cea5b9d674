#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "mail/mime/mime_part_record.h"

namespace mail {

// The engine's own walk over a message text, to learn where the bodies of attachments lie. It
// reads headers and boundaries byte by byte and never decodes a body.

// Every part at any depth that counts as an attachment or an inline object: attached messages
// (message/rfc822, message/global; not opened), parts with an attachment disposition or a file
// name, and parts of any other media type than text/ and message/. Signature parts are skipped.
// Digest children without Content-Type are messages. At most 10,000 parts are examined, and
// multiparts are opened at depths 0 to 31 only. out is cleared first.
void CollectMimeParts(std::string_view text, std::vector<MimePartRecord>& out);

// The direct children of the top-level multipart whose Content-Disposition begins with
// "attachment", in order: the parts that the MIME library counts as the message's attachments.
// The records leave encoding unset. out is cleared first.
void ScanTopLevelAttachments(std::string_view text, std::vector<MimePartRecord>& out);

}  // namespace mail
