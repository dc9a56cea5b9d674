/*
 * Splits the header block at the start of a text into raw fields and finds where the body begins.
 * ReadHeaderBlock goes line by line to the first empty line, joining continuation lines to their
 * field and counting the lines it cannot place; FindHeaderValue searches the resulting fields.
 */
#include "mail/message/header_block.h"

#include "mail/text/text_helpers.h"

namespace mail {
namespace {

bool IsFieldNameByte(char c) { return c >= '!' && c <= '~' && c != ':'; }

}  // namespace

HeaderBlock ReadHeaderBlock(std::string_view text) {
    HeaderBlock block;
    size_t pos = 0;
    bool inField = false;
    while (pos < text.size()) {
        size_t lf = text.find('\n', pos);
        size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
        std::string_view line = text.substr(pos, next - pos);
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = next;
        if (line.empty()) break;

        if (line.front() == ' ' || line.front() == '\t') {
            if (inField) {
                block.fields.back().value.append(line);
            } else {
                ++block.malformedLines;
            }
            continue;
        }
        size_t colon = line.find(':');
        bool wellFormed = colon != std::string_view::npos && colon > 0;
        for (size_t i = 0; wellFormed && i < colon; ++i) wellFormed = IsFieldNameByte(line[i]);
        if (!wellFormed) {
            ++block.malformedLines;
            // Continuation lines after a malformed line count as malformed too, instead of being
            // joined to the last good field.
            inField = false;
            continue;
        }
        block.fields.push_back(
            {std::string(line.substr(0, colon)), std::string(line.substr(colon + 1))});
        inField = true;
    }
    // Trimmed only now, so that a folded "a" and " b" join as "a b".
    for (auto& field : block.fields) field.value = TrimSpace(field.value);
    // Without an empty line this is the text's size, so the body is empty.
    block.bodyOffset = pos;
    return block;
}

const std::string* FindHeaderValue(const std::vector<RawHeaderField>& fields,
                                   std::string_view name) {
    for (const auto& field : fields) {
        // The equal sizes turn the prefix test into a comparison of whole names; the first match
        // wins.
        if (field.name.size() == name.size() && StartsWithNoCase(field.name, name)) {
            return &field.value;
        }
    }
    return nullptr;
}

}  // namespace mail
