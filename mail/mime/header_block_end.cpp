/*
 * Supplies the line reading and the tests used to decide where a header block ends when its empty
 * line is missing. ReadLineAt underlies both the search for the last field line and
 * BlankLineFolding, which looks ahead over a run of indented lines and remembers the outcome for
 * later questions about the same run.
 */
#include "mail/mime/header_block_end.h"

#include "mail/mime/header_block.h"
#include "mail/text/text_helpers.h"

namespace mail {

LineAt ReadLineAt(std::string_view text, size_t pos, size_t end) {
    const size_t lf = text.find('\n', pos);
    // A line feed at or past end belongs to text outside the range, so the line is cut at end.
    const size_t next = (lf == std::string_view::npos || lf >= end) ? end : lf + 1;
    std::string_view content = text.substr(pos, next - pos);
    if (!content.empty() && content.back() == '\n') content.remove_suffix(1);
    // Worked out before the CR is removed. A last line "X\r" without its LF loses the CR from its
    // content but does not count as ending in CR LF.
    const bool crlf =
        !content.empty() && content.back() == '\r' && next > pos && text[next - 1] == '\n';
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    return {content, next, crlf};
}

bool IsBlankLine(std::string_view line) {
    // An empty line passes as well, so ReadRun tests for that case first.
    for (char c : line) {
        if (!IsBlank(c)) return false;
    }
    return true;
}

std::string_view FieldNameOf(std::string_view line) {
    if (line.empty() || IsBlank(line.front())) return {};
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return {};
    const std::string_view name = line.substr(0, colon);
    // A blank before the colon, as in "Subject : x", makes the name invalid and the result empty.
    return IsHeaderFieldName(name) ? name : std::string_view();
}

bool IsTellingField(std::string_view name, bool topLevel) {
    if (StartsWithNoCase(name, "content-")) return true;
    if (!topLevel) return false;
    for (std::string_view field : {"from", "to", "cc", "subject", "date", "message-id", "received",
                                   "mime-version", "sender", "reply-to"}) {
        if (name.size() == field.size() && StartsWithNoCase(name, field)) return true;
    }
    return false;
}

size_t LastFieldBeforeEmptyLine(std::string_view text, size_t pos, size_t end) {
    size_t last = std::string_view::npos;
    while (pos < end) {
        const LineAt line = ReadLineAt(text, pos, end);
        if (line.content.empty()) break;
        // Lines that are no fields do not stop the search; they just leave the last offset found
        // as it is.
        if (!FieldNameOf(line.content).empty()) last = pos;
        pos = line.next;
    }
    return last;
}

BlankLineFolding::BlankLineFolding(std::string_view text, size_t end, FieldLineTest isFieldLine)
    : text_(text), end_(end), isFieldLine_(isFieldLine) {}

bool BlankLineFolding::Folds(size_t lineStart, size_t next) {
    // In "A: b\n \n c\nD: e" the question for the blank line at 5 reads the run from 7. Text is
    // found at 7 and the field line at 10 ends the run, so the line folds. Were the line at 10
    // plain text, the result would be false.
    if (!runRead_ || lineStart >= runEnd_) ReadRun(next);
    return lastContinuation_ != std::string_view::npos && lastContinuation_ > lineStart;
}

void BlankLineFolding::ReadRun(size_t pos) {
    runRead_ = true;
    lastContinuation_ = std::string_view::npos;
    while (pos < end_) {
        const LineAt line = ReadLineAt(text_, pos, end_);
        if (line.content.empty()) break;
        if (!IsBlank(line.content.front())) {
            // Plain text after the run means the indented lines belong to the body, so the
            // continuation found is forgotten.
            if (!isFieldLine_(line.content)) lastContinuation_ = std::string_view::npos;
            break;
        }
        if (!IsBlankLine(line.content)) lastContinuation_ = pos;
        pos = line.next;
    }
    runEnd_ = pos;
}

}  // namespace mail
