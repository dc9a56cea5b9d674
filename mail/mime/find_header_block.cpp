/*
 * Locates the header block as a view into the caller's text, without copying. A start position is
 * moved past leading matter and must stand at a field name; a line scan from there finds the end.
 * Later lines are not checked for being fields.
 */
#include "mail/mime/find_header_block.h"

#include "mail/mime/header_block.h"
#include "mail/mime/obsolete_header_syntax.h"
#include "mail/text/text_helpers.h"

namespace mail {

namespace {

bool BeginsWithFieldName(std::string_view text) {
    // Stopping at the line feed keeps a colon on a later line from counting: "Hello\nTo: x" is
    // refused.
    const size_t colon = text.find_first_of(":\n");
    if (colon == std::string_view::npos || text[colon] != ':') return false;
    return IsHeaderFieldName(text.substr(0, colon)) ||
           ObsoleteFieldNameLength(text.substr(0, colon + 1)) != 0;
}

}  // namespace

std::optional<std::string_view> FindHeaderBlock(std::string_view text) {
    size_t pos = 0;
    if (text.starts_with("\xEF\xBB\xBF")) pos = 3;
    // Leading empty lines must go first, or the scan below would stop at once with an empty block.
    while (pos < text.size() &&
           (text[pos] == '\r' || text[pos] == '\n' || text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    if (StartsWithNoCase(text.substr(pos), "from ")) {
        size_t lineFeed = text.find('\n', pos);
        // A separator line with nothing after it has no fields to offer.
        if (lineFeed == std::string_view::npos) return std::nullopt;
        // "From : a@x.org" is the From field in the obsolete form, not a separator line.
        if (ObsoleteFieldNameLength(text.substr(pos, lineFeed - pos)) == 0) pos = lineFeed + 1;
    }
    if (!BeginsWithFieldName(text.substr(pos))) return std::nullopt;

    size_t lineStart = pos;
    while (lineStart < text.size()) {
        size_t lineFeed = text.find('\n', lineStart);
        std::string_view line =
            text.substr(lineStart, lineFeed == std::string_view::npos ? std::string_view::npos
                                                                      : lineFeed - lineStart);
        // Breaking before lineStart moves keeps the empty line out: "To: a\r\n\r\nHi" gives the
        // first 7 bytes.
        if (line.empty() || line == "\r") break;
        if (lineFeed == std::string_view::npos) {
            lineStart = text.size();
            break;
        }
        lineStart = lineFeed + 1;
    }
    return text.substr(pos, lineStart - pos);
}

}  // namespace mail
