#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mail/attachments/attachment_row.h"
#include "mail/attachments/content_id_references.h"
#include "mail/mime/mime_part_record.h"

namespace mail {

class MimeMessage;

// The attachment list of a message: one row per attachment, with images that the body shows by
// "cid:" left out. With useRawWalk and a text, the rows come from the raw walk of the text (any
// depth); otherwise from the library's attachments, completed by the raw top-level scan when
// its records match them one to one. text is the text that was parsed (may be null); bodyHtml
// is the HTML body the page shows. out is cleared first. The list never fails as a whole.
// addedCarriageReturns, when given, lists the carriage returns that loading added to the text,
// which a saved identity body leaves out and its size does not count.
void BuildAttachmentList(const MimeMessage& message, const std::string* text,
                         std::string_view bodyHtml, std::vector<AttachmentRow>& out,
                         bool useRawWalk,
                         const std::vector<size_t>* addedCarriageReturns = nullptr);

// The raw-walk source: appends a row for every record of the full walk of the text that the
// body does not show inline.
void BuildAttachmentListFromWalk(std::string_view text, std::string_view bodyHtml,
                                 std::vector<AttachmentRow>& out,
                                 const std::vector<size_t>* addedCarriageReturns = nullptr);

// Decodes library attachment number (from 0) into a counter: true with the library's name and
// the decoded size; false when the library cannot produce it.
bool MeasureLibraryAttachment(const MimeMessage& message, int32_t number, std::string& name,
                              int64_t& size);

// Sets size and exact of a row from its record: identity bodies (and empty ones) by their
// length, base64 by counting (an estimate of three quarters of the length when the body is not
// clean base64), any other encoding by its length as an estimate.
void EstimateAttachmentSize(std::string_view text, const MimePartRecord& record, AttachmentRow& row,
                            const std::vector<size_t>* addedCarriageReturns = nullptr);

}  // namespace mail
