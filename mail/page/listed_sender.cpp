/*
 * Isolates the header block of a message text, has the file list's summary reader parse it, and
 * joins the UTF-16 name and address into one UTF-8 text.
 */
#include "mail/page/listed_sender.h"

#include <exception>

#include "mail/mime/find_header_block.h"
#include "mail/summaries/message_summary_reader.h"
#include "mail/text/utf8.h"

namespace mail {

std::string ListedSenderText(std::string_view messageText) {
    const auto block = FindHeaderBlock(messageText);
    if (!block) return {};
    SummaryRecord summary;
    try {
        if (!SummarizeHeaderBlock(*block, summary)) return {};
    } catch (const std::exception&) {
        // A failing summary counts as no sender found.
        return {};
    }
    const std::string name = Utf16ToUtf8(summary.sender_name);
    const std::string address = Utf16ToUtf8(summary.sender_address);
    if (address.empty()) return name;
    return name.empty() ? "<" + address + ">" : name + " <" + address + ">";
}

}  // namespace mail
