/*
 * Builds the summary of one Outlook message in three stages: read, judge, merge. The property
 * table comes first, because the code page for the 8-bit strings is worked out from it. The
 * transport headers are then summarised into a record of their own, so that each field can be
 * chosen from the two sources separately. The subject property wins over the headers' subject,
 * while the headers' sender address and date win over the properties.
 */
#include "mail/summaries/msg_summary_reader.h"

#include <cstdint>
#include <memory>
#include <string>

#include "mail/summaries/compound_file.h"
#include "mail/summaries/msg_properties.h"
#include "mail/summaries/summary_fields.h"
#include "mail/summaries/transport_headers.h"
#include "mail/text/utf8.h"

namespace mail {

namespace {

constexpr uint64_t kPropertyLimit = 1048576;
constexpr uint64_t kTransportHeadersLimit = 4194304;

constexpr uint16_t kIdSubject = 0x0037;
constexpr uint16_t kIdSenderName = 0x0C1A;
constexpr uint16_t kIdSentRepresentingName = 0x0042;
constexpr uint16_t kIdTransportHeaders = 0x007D;
// Sender SMTP, sender e-mail, sent-representing SMTP, sent-representing e-mail: in this order.
constexpr uint16_t kAddressCandidates[] = {0x5D01, 0x0C1F, 0x5D02, 0x0065};

}  // namespace

bool HasCompoundFileSignature(std::string_view head) {
    return head.starts_with(kCompoundFileSignature);
}

bool ReadMsgSummary(const std::filesystem::path& path, SummaryRecord& summary) {
    summary = SummaryRecord{};
    std::unique_ptr<CompoundFile> file = CompoundFile::Open(path);
    if (!file) return false;

    std::string table;
    // The result is not checked: without a table header the facts keep found false, and the
    // strings are still tried.
    file->ReadStream("__properties_version1.0", kPropertyLimit, table);
    MsgPropertyTableFacts facts = ReadMsgPropertyTable(table);
    uint32_t codePage = EightBitStringCodePage(facts);

    std::u16string subject;
    bool subjectRead = ReadStringProperty(*file, kIdSubject, codePage, kPropertyLimit, subject);
    std::u16string senderName;
    ReadStringProperty(*file, kIdSenderName, codePage, kPropertyLimit, senderName);
    // A name of nothing but blanks and quotes counts as missing, and this second read replaces it.
    if (TrimSpaceAndQuotes(senderName).empty()) {
        ReadStringProperty(*file, kIdSentRepresentingName, codePage, kPropertyLimit, senderName);
    }
    std::u16string address;
    for (uint16_t id : kAddressCandidates) {
        std::u16string candidate;
        if (!ReadStringProperty(*file, id, codePage, kPropertyLimit, candidate)) continue;
        candidate = TrimSpaceAndQuotes(candidate);
        // The first usable candidate wins, so a sender e-mail like "/O=ORG/CN=X" is passed over
        // for the next id.
        if (IsUsableAddress(candidate)) {
            address = candidate;
            break;
        }
    }
    std::u16string headers;
    ReadStringProperty(*file, kIdTransportHeaders, codePage, kTransportHeadersLimit, headers);

    if (!facts.found && !subjectRead && senderName.empty() && address.empty() && headers.empty()) {
        return false;
    }

    SummaryRecord fromHeaders;
    if (!headers.empty()) SummarizeTransportHeaders(Utf16ToUtf8(headers), fromHeaders);

    summary.subject = CollapseWhiteSpace(subject);
    if (summary.subject.empty()) summary.subject = fromHeaders.subject;

    summary.sender_name = CollapseWhiteSpace(TrimSpaceAndQuotes(senderName));
    // Cleared before the merge below, so that the headers' name can still fill the gap.
    if (!summary.sender_name.empty() && summary.sender_name.front() == u'/') {
        summary.sender_name.clear();
    }
    if (!fromHeaders.sender_address.empty()) {
        summary.sender_address = fromHeaders.sender_address;
        // A header address without a name keeps the name from the properties.
        if (!fromHeaders.sender_name.empty()) summary.sender_name = fromHeaders.sender_name;
    } else {
        summary.sender_address = address;
    }
    if (summary.sender_name.empty()) summary.sender_name = fromHeaders.sender_name;

    if (fromHeaders.has_date) {
        SetSummaryDate(summary, fromHeaders.year, fromHeaders.month, fromHeaders.day,
                       fromHeaders.hour, fromHeaders.minute, fromHeaders.second,
                       fromHeaders.utc_offset_minutes);
    } else {
        for (uint64_t time : {facts.submitTime, facts.deliveryTime, facts.creationTime}) {
            // A time that is refused leaves the record alone, so a submit time of 0 simply passes
            // the turn to the delivery time.
            if (FileTimeToSummaryDate(time, summary)) break;
        }
    }
    return true;
}

}  // namespace mail
