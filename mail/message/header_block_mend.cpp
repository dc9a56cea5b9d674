/*
 * Walks the header blocks of a message and its nested multiparts, collects the texts to insert,
 * and then builds the mended message in one copy. Mender::Block scans one block, notes where its
 * body starts, and calls itself for each child part when the Content-Type is a multipart with a
 * boundary. The walk only records offsets into the unchanged text; MendHeaderBlocks applies them
 * afterwards.
 */
#include "mail/message/header_block_mend.h"

#include <string_view>
#include <vector>

#include "mail/mime/header_block_end.h"
#include "mail/mime/mime_delimiters.h"
#include "mail/mime/mime_header_lines.h"
#include "mail/text/text_helpers.h"

namespace mail {
namespace {

constexpr int kMaxMultipartDepth = 31;
constexpr size_t kMaxBlocks = 10000;
constexpr std::string_view kDuplicatePrefix = "X-Duplicate-";

// The offset counts in the original text, so earlier insertions never shift later ones. The views
// refer to string literals and stay valid when the message text is replaced.
struct Insertion {
    size_t at;
    std::string_view text;
};

bool IsCurrentFormFieldLine(std::string_view line) { return !FieldNameOf(line).empty(); }

class Mender {
public:
    explicit Mender(std::string_view text) : text_(text) {}

    void Block(size_t start, size_t end, int depth) {
        // Bounds the work on messages with huge numbers of parts: blocks past the limit are left
        // as they are, while insertions already collected still apply.
        if (++blocks_ > kMaxBlocks) return;
        size_t pos = start;
        bool telling = false;  // a field that makes the block a real header block was seen
        bool inContentType = false;
        bool contentTypeSeen = false;
        std::string contentType;
        bool lastLineCrlf = false;
        size_t lastField = std::string_view::npos;
        bool lastFieldKnown = false;
        size_t bodyStart = std::string_view::npos;
        BlankLineFolding folding(text_, end, &IsCurrentFormFieldLine);
        while (pos < end) {
            const LineAt line = ReadLineAt(text_, pos, end);
            if (line.content.empty()) {
                bodyStart = line.next;
                break;
            }
            // An inserted break copies the line end of the line before it, so a CRLF block gets
            // "\r\n".
            const std::string_view breakText = lastLineCrlf ? "\r\n" : "\n";
            const bool blank = IsBlankLine(line.content);
            const bool folds = blank && folding.Folds(pos, line.next);
            if (folds ||
                (!blank && (line.content.front() == ' ' || line.content.front() == '\t'))) {
                if (inContentType) contentType.append(line.content);
                lastLineCrlf = line.crlf;
                pos = line.next;
                continue;
            }
            const std::string_view name = blank ? std::string_view() : FieldNameOf(line.content);
            if (!name.empty()) {
                telling = telling || IsTellingField(name, depth == 0);
                inContentType = false;
                if (name.size() == 12 && StartsWithNoCase(name, "content-type")) {
                    if (contentTypeSeen) {
                        // inContentType is already false here, so the continuation lines of a
                        // duplicate do not leak into the value of the first field.
                        insertions_.push_back({pos, kDuplicatePrefix});
                    } else {
                        contentTypeSeen = inContentType = true;
                        contentType = line.content.substr(name.size() + 1);
                    }
                }
                lastLineCrlf = line.crlf;
                pos = line.next;
                continue;
            }
            // A line of blanks or a line that is no field: the body begins here unless a field
            // follows before the empty line. Then a line of blanks folds like a continuation line
            // and any other line is a damaged line inside the block.
            if (!lastFieldKnown) {
                // Looked up once per block: the last field before the empty line is the same for
                // every later line, and searching again at each damaged line would make long
                // blocks slow.
                lastField = LastFieldBeforeEmptyLine(text_, pos, end);
                lastFieldKnown = true;
            }
            // With fields at offsets 0 and 40, a stray line at 20 stays in the block because 40
            // follows it, but one at 60 starts the body. The telling condition also ensures that a
            // field line precedes the break, which therefore forms an empty line.
            if (telling && (lastField == std::string_view::npos || lastField < pos)) {
                insertions_.push_back({pos, breakText});
                bodyStart = pos;
                break;
            }
            if (!blank) inContentType = false;
            lastLineCrlf = line.crlf;
            pos = line.next;
        }
        // No body start means the block ran to its end, so there are no parts to visit. A block
        // one level past the depth limit is still mended itself, but its children are not.
        if (bodyStart == std::string_view::npos || depth > kMaxMultipartDepth) return;
        if (!MediaTypeOf(contentType).starts_with("multipart/")) return;
        const std::string boundary = GetSimpleParameter(contentType, "boundary");
        if (boundary.empty()) return;
        std::vector<DelimiterLine> delimiters;
        FindDelimiterLines(text_, bodyStart, end, "--" + boundary, delimiters);
        for (const ChildPartSpan& child : ChildPartSpans(text_, delimiters, end)) {
            Block(child.start, child.end, depth + 1);
        }
    }

    const std::vector<Insertion>& insertions() const { return insertions_; }

private:
    std::string_view text_;
    std::vector<Insertion> insertions_;
    size_t blocks_ = 0;
};

}  // namespace

bool MendHeaderBlocks(std::string& text) {
    Mender mender(text);
    mender.Block(0, text.size(), 0);
    const std::vector<Insertion>& insertions = mender.insertions();
    if (insertions.empty()) return false;
    // The walk meets the blocks in text order, so the insertions are sorted.
    size_t added = 0;
    for (const Insertion& insertion : insertions) added += insertion.text.size();
    std::string out;
    out.reserve(text.size() + added);
    size_t copied = 0;
    for (const Insertion& insertion : insertions) {
        // Copies the original bytes between the previous insertion and this one; the append after
        // the loop adds the rest.
        out.append(text, copied, insertion.at - copied);
        out.append(insertion.text);
        copied = insertion.at;
    }
    out.append(text, copied);
    text.swap(out);
    return true;
}

}  // namespace mail
