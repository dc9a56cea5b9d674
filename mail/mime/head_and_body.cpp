/*
 * Splits a message or part text into header fields and a body view, and looks fields up by name.
 * The reading is lenient: names are trimmed and lines without a colon are passed over. The body
 * view points into the caller's text, while the fields are copies.
 */
#include "mail/mime/head_and_body.h"

#include "mail/mime/header_block.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

void CloseField(HeaderField& open, HeaderFieldList& fields) {
    if (!open.name.empty()) {
        open.value = TrimSpace(open.value);
        fields.push_back(std::move(open));
    }
    // The reset matters after the move, and it leaves no name behind, so indented lines after a
    // line without a colon attach to nothing.
    open = HeaderField{};
}

void ReadHeadFields(std::string_view head, HeaderFieldList& fields) {
    // A field stays open until the next unindented line or the end of the head, since continuation
    // lines may still extend its value.
    HeaderField open;
    size_t pos = 0;
    while (pos < head.size()) {
        size_t lf = head.find('\n', pos);
        size_t end = lf == std::string_view::npos ? head.size() : lf;
        std::string_view line = head.substr(pos, end - pos);
        pos = lf == std::string_view::npos ? head.size() : lf + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) break;

        if (line.front() == ' ' || line.front() == '\t') {
            if (!open.name.empty()) {
                // The line's own indentation is replaced by one space: "a;\r\n\tb" becomes "a; b".
                open.value.push_back(' ');
                open.value.append(TrimSpaceView(line));
                ++open.lineCount;
            }
            continue;
        }
        CloseField(open, fields);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // Trimming lets "Subject : x" be found as "Subject". A line such as ": x" gets an empty
        // name, and CloseField discards it.
        open.name = TrimSpace(line.substr(0, colon));
        open.value = TrimSpace(line.substr(colon + 1));
        open.lineCount = 1;
    }
    CloseField(open, fields);
}

const HeaderField* FindField(const HeaderFieldList& fields, std::string_view name) {
    for (const auto& field : fields) {
        if (field.name.size() == name.size() && StartsWithNoCase(field.name, name)) return &field;
    }
    return nullptr;
}

}  // namespace

void SplitHeadAndBody(std::string_view text, HeaderFieldList& fields, std::string_view& body) {
    fields.clear();
    std::string_view head = text;
    body = std::string_view();
    size_t crlf = text.find("\r\n\r\n");
    size_t lf = text.find("\n\n");
    // The earlier of the two kinds of blank line wins. In "A: b\r\n\r\nx\n\ny" they are found at 4
    // and 9, so the body starts at 8 and keeps its own empty line.
    if (crlf != std::string_view::npos && (lf == std::string_view::npos || lf > crlf)) {
        head = text.substr(0, crlf);
        body = text.substr(crlf + 4);
    } else if (lf != std::string_view::npos) {
        head = text.substr(0, lf);
        body = text.substr(lf + 2);
    }
    ReadHeadFields(head, fields);
    // A first paragraph that is neither a header block nor a MIME part head is text: the body
    // keeps it, so a plain text loses none of its lines. Field lines found in it stay readable.
    if (!HasHeaderBlock(text) && FindField(fields, "Content-Type") == nullptr) body = text;
}

std::string PickHeaderField(const HeaderFieldList& fields, std::string_view name) {
    const HeaderField* field = FindField(fields, name);
    return field == nullptr ? std::string() : field->value;
}

}  // namespace mail
