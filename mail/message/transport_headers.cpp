/*
 * Fills the subject, sender and date of a message summary from raw header text. FindHeaderBlock
 * first narrows the text to its header block, ReadHeaderBlock copies that into fields, and each
 * field of interest is then looked up and decoded on its own. A missing subject or date field
 * leaves its part of the summary as the caller passed it in.
 */
#include "mail/message/transport_headers.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <exception>
#include <optional>
#include <string>

#include "mail/message/address_list.h"
#include "mail/message/find_header_block.h"
#include "mail/message/header_block.h"
#include "mail/message/message_date.h"
#include "mail/message/summary_fields.h"
#include "mail/text/encoded_words.h"
#include "mail/text/text_helpers.h"
#include "mail/text/utf8.h"

namespace mail {

namespace {

constexpr std::string_view kMailHeadersLine = "microsoft mail internet headers";

// The summary's sender from a mailbox: the decoded display name (cleared when it begins with
// "/") and the address when it is usable.
void FillSender(const MailAddress& mailbox, MessageSummary& summary) {
    // Collapsing comes last, so it also covers white space that only appears once the encoded
    // words are decoded.
    summary.sender_name = CollapseWhiteSpace(Utf8ToUtf16(DecodeHeaderText(mailbox.name)));
    if (!summary.sender_name.empty() && summary.sender_name.front() == u'/') {
        summary.sender_name.clear();
    }
    std::u16string address = Utf8ToUtf16(mailbox.address);
    // Both sender members are overwritten on each call. An unusable address becomes empty, which
    // lets the caller see that this mailbox gave nothing.
    summary.sender_address = IsUsableAddress(address) ? address : std::u16string();
}

// The date as the sender wrote it (UTC plus the sender's offset), with that offset.
void FillDate(std::string_view value, MessageSummary& summary) {
    MessageDate date = ParseMessageDate(value);
    if (!date.valid()) return;
    try {
        boost::posix_time::ptime local = date.utc + boost::posix_time::seconds(date.offsetSeconds);
        // Day and time both come from the shifted moment, because the offset can cross midnight:
        // 23:30 UTC with 7200 seconds gives 01:30 on the next day and an offset of 120 minutes.
        boost::gregorian::date day = local.date();
        boost::posix_time::time_duration time = local.time_of_day();
        SetSummaryDate(summary, day.year(), day.month(), day.day(),
                       static_cast<int32_t>(time.hours()), static_cast<int32_t>(time.minutes()),
                       static_cast<int32_t>(time.seconds()), date.offsetSeconds / 60);
    } catch (const std::exception&) {
        // A moment outside the calendar's range leaves the summary without a date.
    }
}

}  // namespace

bool SummarizeTransportHeaders(std::string_view headers, MessageSummary& summary) {
    if (StartsWithNoCase(headers, kMailHeadersLine)) {
        size_t lineFeed = headers.find('\n');
        headers =
            lineFeed == std::string_view::npos ? std::string_view() : headers.substr(lineFeed + 1);
    }
    std::optional<std::string_view> blockText = FindHeaderBlock(headers);
    // No summary member has been written at this point, so false leaves the summary untouched.
    if (!blockText) return false;
    HeaderBlock block = ReadHeaderBlock(*blockText);

    if (const std::string* subject = FindHeaderValue(block.fields, "subject")) {
        summary.subject = CollapseWhiteSpace(Utf8ToUtf16(DecodeHeaderText(*subject)));
    }
    if (const std::string* from = FindHeaderValue(block.fields, "from")) {
        MailAddressList mailboxes = ParseAddressList(*from);
        if (!mailboxes.empty()) FillSender(mailboxes.front(), summary);
    }
    // The Sender field is a fallback for when name and address are both empty; a From that gave
    // just a name is kept. Without a From field this tests the values the caller passed in.
    if (summary.sender_name.empty() && summary.sender_address.empty()) {
        if (const std::string* sender = FindHeaderValue(block.fields, "sender")) {
            MailAddressList mailboxes = ParseAddressList(*sender);
            if (!mailboxes.empty()) FillSender(mailboxes.front(), summary);
        }
    }
    if (const std::string* dateText = FindHeaderValue(block.fields, "date")) {
        FillDate(*dateText, summary);
    }
    return true;
}

}  // namespace mail
