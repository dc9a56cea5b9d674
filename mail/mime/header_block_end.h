#pragma once

#include <cstddef>
#include <string_view>

namespace mail {

// Where a header block that lacks its empty line ends. The header mender and the rewrite of the
// obsolete field syntax read a block by these rules alike, so both end it at the same line.

// One line read in place (SplitLines in text_lines.h cuts a whole text at once): its content
// without the line break, where the next line starts, and whether it ends in CR LF.
struct LineAt {
    std::string_view content;
    size_t next;
    bool crlf;
};

// The line that starts at pos; a line without its LF ends at end.
LineAt ReadLineAt(std::string_view text, size_t pos, size_t end);

// True for a line of only spaces and tabs.
bool IsBlankLine(std::string_view line);

// The name of a header field line in the current form ("Name: value"), or empty when the line is
// none.
std::string_view FieldNameOf(std::string_view line);

// A field that shows the block is a real header block: one of a message's own fields at the
// top, a Content- field in a part. A note whose first line reads "Note: ..." is no message.
bool IsTellingField(std::string_view name, bool topLevel);

// The start of the last field line in the current form from pos up to the first empty line
// before end; npos when none.
size_t LastFieldBeforeEmptyLine(std::string_view text, size_t pos, size_t end);

// Tells for the lines of only blanks of a header block whether they fold. In the obsolete folding
// such a line continues a field like any continuation line when a continuation line with text
// follows it in the same run of indented lines, and the run ends where a header field can: at the
// empty line, the end, or a field line. An indented paragraph after a line of blanks is the body.
// Each run is read once, so the cost stays linear however many blank lines it holds.
class BlankLineFolding {
public:
    using FieldLineTest = bool (*)(std::string_view line);

    // The lines end at end; isFieldLine tells the field lines that may end a run.
    BlankLineFolding(std::string_view text, size_t end, FieldLineTest isFieldLine);

    // For the line of only blanks that starts at lineStart, its next line at next. The lines are
    // asked about in text order.
    bool Folds(size_t lineStart, size_t next);

private:
    void ReadRun(size_t pos);

    std::string_view text_;
    size_t end_;
    FieldLineTest isFieldLine_;
    bool runRead_ = false;
    size_t runEnd_ = 0;  // where the line after the run read last starts
    // The start of that run's last line with text; npos when it has none or ends where no field
    // can.
    size_t lastContinuation_ = std::string_view::npos;
};

}  // namespace mail
