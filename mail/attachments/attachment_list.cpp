#include "mail/attachments/attachment_list.h"

#include <algorithm>
#include <ostream>
#include <unordered_set>

#include "mail/attachments/attachment_display.h"
#include "mail/attachments/base64_span.h"
#include "mail/attachments/content_id_references.h"
#include "mail/attachments/counting_buf.h"
#include "mail/message/mime_message.h"
#include "mail/mime/mime_part_walk.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

std::unordered_set<size_t> ContentIdLengths(const std::vector<MimePartRecord>& records) {
    std::unordered_set<size_t> lengths;
    for (const auto& record : records) lengths.insert(record.contentId.size());
    return lengths;
}

std::string MadeUpName(size_t number, std::string_view mediaType) {
    return "attachment_" + std::to_string(number) + AttachmentExtension(mediaType);
}

}  // namespace

void BuildAttachmentList(const MimeMessage& message, const std::string* text,
                         std::string_view bodyHtml, std::vector<AttachmentRow>& out,
                         bool useRawWalk, const std::vector<size_t>* addedCarriageReturns) {
    out.clear();
    if (useRawWalk && text != nullptr) {
        BuildAttachmentListFromWalk(*text, bodyHtml, out, addedCarriageReturns);
        return;
    }
    const size_t count = message.attachmentCount();
    if (count == 0) return;

    std::vector<MimePartRecord> records;
    if (text != nullptr) ScanTopLevelAttachments(*text, records);
    const bool recordsMatch = text != nullptr && records.size() == count;

    ContentIdReferences shownInline(bodyHtml, ContentIdLengths(records));
    for (size_t n = 0; n < count; ++n) {
        AttachmentRow row;
        row.index = static_cast<int32_t>(n);
        if (recordsMatch) {
            const MimePartRecord& record = records[n];
            row.fileName = record.fileName;
            row.mediaType = record.mediaType;
            row.contentId = record.contentId;
            EstimateAttachmentSize(*text, record, row);
        }
        if (row.fileName.empty()) {
            std::string libraryName;
            int64_t librarySize = -1;
            if (MeasureLibraryAttachment(message, row.index, libraryName, librarySize)) {
                row.fileName = std::move(libraryName);
                if (!recordsMatch) {
                    row.size = librarySize;
                    row.exact = true;
                }
            }
            if (row.fileName.empty()) {
                row.fileName = MadeUpName(n + 1, row.mediaType);
                row.madeUp = true;
            }
        }
        if (shownInline.IsReferenced(row.contentId)) continue;
        out.push_back(std::move(row));
    }
}

void BuildAttachmentListFromWalk(std::string_view text, std::string_view bodyHtml,
                                 std::vector<AttachmentRow>& out,
                                 const std::vector<size_t>* addedCarriageReturns) {
    std::vector<MimePartRecord> records;
    CollectMimeParts(text, records);
    ContentIdReferences shownInline(bodyHtml, ContentIdLengths(records));
    for (size_t i = 0; i < records.size(); ++i) {
        const MimePartRecord& record = records[i];
        if (shownInline.IsReferenced(record.contentId)) continue;
        AttachmentRow row;
        row.index = static_cast<int32_t>(i);
        row.fromWalk = true;
        row.fileName = record.fileName;
        row.mediaType = record.mediaType;
        row.contentId = record.contentId;
        EstimateAttachmentSize(text, record, row, addedCarriageReturns);
        if (row.fileName.empty()) {
            row.fileName = MadeUpName(out.size() + 1, row.mediaType);
            row.madeUp = true;
        }
        out.push_back(std::move(row));
    }
}

bool MeasureLibraryAttachment(const MimeMessage& message, int32_t number, std::string& name,
                              int64_t& size) {
    try {
        if (number < 0) return false;
        CountingBuf counter;
        std::ostream out(&counter);
        std::string reported;
        message.WriteAttachment(static_cast<size_t>(number) + 1, out, reported);
        name = std::move(reported);
        size = static_cast<int64_t>(counter.count());
        return true;
    } catch (...) {
        return false;
    }
}

void EstimateAttachmentSize(std::string_view text, const MimePartRecord& record, AttachmentRow& row,
                            const std::vector<size_t>* addedCarriageReturns) {
    const size_t length = record.bodyLength;
    if (length == 0 || record.identity) {
        size_t added = 0;
        if (addedCarriageReturns != nullptr && length > 0) {
            const auto& offsets = *addedCarriageReturns;
            added = static_cast<size_t>(
                std::lower_bound(offsets.begin(), offsets.end(), record.bodyStart + length) -
                std::lower_bound(offsets.begin(), offsets.end(), record.bodyStart));
        }
        row.size = static_cast<int64_t>(length - added);
        row.exact = true;
    } else if (record.base64) {
        row.size = Base64DecodedSize(text, record.bodyStart, length);
        row.exact = row.size >= 0;
        if (!row.exact) row.size = static_cast<int64_t>(static_cast<uint64_t>(length) * 3 / 4);
    } else {
        row.size = static_cast<int64_t>(length);
        row.exact = false;
    }
}

}  // namespace mail
