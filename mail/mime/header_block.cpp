/*
 * Reads header text line by line into raw fields, counting the lines that do not fit, and judges
 * from that count whether a text has a real header block. Names are checked strictly, so a name
 * followed by a blank before the colon counts as malformed.
 */
#include "mail/mime/header_block.h"

#include "mail/text/text_helpers.h"

namespace mail {

bool IsHeaderFieldName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        // Bytes above 127 fail whether char is signed or not: they are either below "!" or above
        // "~".
        if (c < '!' || c > '~' || c == ':') return false;
    }
    return true;
}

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
        // The position moves on before the test for an empty line, so bodyOffset ends up just past
        // that line.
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
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || !IsHeaderFieldName(line.substr(0, colon))) {
            ++block.malformedLines;
            // Indented lines after a malformed line are then counted as malformed too, not
            // appended to the field before it.
            inField = false;
            continue;
        }
        block.fields.push_back(
            {std::string(line.substr(0, colon)), std::string(line.substr(colon + 1))});
        inField = true;
    }
    for (auto& field : block.fields) field.value = TrimSpace(field.value);
    block.bodyOffset = pos;
    return block;
}

const std::string* FindHeaderValue(const std::vector<RawHeaderField>& fields,
                                   std::string_view name) {
    for (const auto& field : fields) {
        if (field.name.size() == name.size() && StartsWithNoCase(field.name, name)) {
            // The pointer leads into the caller's vector and holds only while that vector is alive
            // and unchanged.
            return &field.value;
        }
    }
    return nullptr;
}

bool HasHeaderBlock(std::string_view text) {
    // An mbox separator line ("From " and the envelope sender) may stand before the fields.
    if (text.rfind("From ", 0) == 0) {
        size_t lf = text.find('\n');
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    }
    HeaderBlock block = ReadHeaderBlock(text);
    // A tie is not enough: two fields and two malformed lines give false.
    return !block.fields.empty() && block.fields.size() > block.malformedLines;
}

}  // namespace mail
