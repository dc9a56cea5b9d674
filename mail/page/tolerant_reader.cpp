#include "mail/page/tolerant_reader.h"

#include "mail/mime/fallback_part_walk.h"
#include "mail/mime/head_and_body.h"
#include "mail/page/html_escape.h"
#include "mail/text/charsets.h"
#include "mail/text/encoded_words.h"

namespace mail {

bool ReadMessageTolerant(std::string_view text, RecoveredMessage& record) {
    record = RecoveredMessage{};
    if (text.empty()) return false;
    HeaderFieldList fields;
    std::string_view body;
    SplitHeadAndBody(text, fields, body);
    record.from = DecodeHeaderText(PickHeaderField(fields, "From"));
    record.to = DecodeHeaderText(PickHeaderField(fields, "To"));
    record.cc = DecodeHeaderText(PickHeaderField(fields, "Cc"));
    record.subject = DecodeHeaderText(PickHeaderField(fields, "Subject"));
    record.date = EnsureUtf8(PickHeaderField(fields, "Date"));

    std::string htmlBody;
    std::string textBody;
    WalkFallbackParts(text, 0, record.attachmentNames, htmlBody, textBody);
    if (!htmlBody.empty()) {
        record.bodyHtml = std::move(htmlBody);
    } else if (!textBody.empty()) {
        record.bodyHtml = PreformattedBlock(textBody);
    } else {
        record.bodyHtml = PreformattedBlock(EnsureUtf8(body));
    }
    return true;
}

}  // namespace mail
