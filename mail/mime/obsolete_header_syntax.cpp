#include "mail/mime/obsolete_header_syntax.h"

#include "mail/mime/header_block.h"
#include "mail/mime/header_block_end.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

bool IsFieldLineInEitherForm(std::string_view line) {
    return !FieldNameOf(line).empty() || ObsoleteFieldNameLength(line) != 0;
}

}  // namespace

size_t ObsoleteFieldNameLength(std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return 0;
    size_t nameEnd = colon;
    while (nameEnd > 0 && (line[nameEnd - 1] == ' ' || line[nameEnd - 1] == '\t')) --nameEnd;
    if (nameEnd == colon || !IsHeaderFieldName(line.substr(0, nameEnd))) return 0;
    return colon;
}

bool MendObsoleteFieldNames(std::string& text) {
    const std::string_view view(text);
    BlankLineFolding folding(view, view.size(), &IsFieldLineInEitherForm);
    bool telling = false;  // a field that makes the block a real header block was seen
    size_t lastField = std::string_view::npos;
    bool lastFieldKnown = false;
    std::string out;
    size_t copied = 0;
    for (size_t pos = 0; pos < view.size();) {
        const LineAt read = ReadLineAt(view, pos, view.size());
        const std::string_view line = read.content;
        const size_t next = read.next;
        if (line.empty()) break;
        const bool indented = IsBlank(line.front());
        if (indented && (!IsBlankLine(line) || folding.Folds(pos, next))) {
            pos = next;
            continue;
        }
        const size_t colon = indented ? 0 : ObsoleteFieldNameLength(line);
        size_t nameEnd = colon;
        while (nameEnd > 0 && IsBlank(line[nameEnd - 1])) --nameEnd;
        const std::string_view name = colon != 0 ? line.substr(0, nameEnd) : FieldNameOf(line);
        if (name.empty()) {
            // A line of blanks that folds nothing, or a line that is no field: the body begins
            // here, as the header mender reads it, unless a field follows before the empty line.
            // A field in the obsolete form does not count, as the mender sees it unrewritten.
            if (!lastFieldKnown) {
                lastField = LastFieldBeforeEmptyLine(view, pos, view.size());
                lastFieldKnown = true;
            }
            if (telling && (lastField == std::string_view::npos || lastField < pos)) break;
        } else {
            telling = telling || IsTellingField(name, true);
        }
        if (colon != 0) {
            out.append(view, copied, pos + nameEnd - copied);
            copied = pos + colon;
        }
        pos = next;
    }
    if (copied == 0) return false;
    out.append(view, copied);
    text.swap(out);
    return true;
}

}  // namespace mail
