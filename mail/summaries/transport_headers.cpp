/*
 * Skips an optional banner line, finds the header block in what remains and hands it to
 * SummarizeHeaderBlock, which fills the record.
 */
#include "mail/summaries/transport_headers.h"

#include <optional>

#include "mail/mime/find_header_block.h"
#include "mail/summaries/message_summary_reader.h"
#include "mail/text/text_helpers.h"

namespace mail {

namespace {

constexpr std::string_view kMailHeadersLine = "microsoft mail internet headers";

}  // namespace

bool SummarizeTransportHeaders(std::string_view headers, SummaryRecord& summary) {
    if (StartsWithNoCase(headers, kMailHeadersLine)) {
        size_t lineFeed = headers.find('\n');
        // A banner without a line feed leaves an empty view, since nothing can follow it.
        headers =
            lineFeed == std::string_view::npos ? std::string_view() : headers.substr(lineFeed + 1);
    }
    std::optional<std::string_view> block = FindHeaderBlock(headers);
    return block && SummarizeHeaderBlock(*block, summary);
}

}  // namespace mail
