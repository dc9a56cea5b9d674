/*
 * Gathers the facts of one message file and lays out the text lines of one list row.
 * ReadMessageFacts combines the engine's summary with the file size, while BuildRowLines works
 * purely on a row already filled in and a display name such as DisplayNameOf returns. No state is
 * kept between calls.
 */
#include "shell/message_list_rows.h"

#include <system_error>

#include "mail/engine/engine.h"
#include "platform/utf8.h"

namespace shell {

namespace {

constexpr std::u16string_view kDetailSeparator = u" \u00B7 ";

// With sender "Ann" and name "a.eml" the line reads "Ann · a.eml"; without a sender no separator
// is left dangling.
std::u16string Detail(const MailRow& row, const std::u16string& name) {
    if (row.sender.empty()) return name;
    return row.sender + std::u16string(kDetailSeparator) + name;
}

}  // namespace

RowLines BuildRowLines(const MailRow& row, const std::u16string& name) {
    RowLines lines;
    // Until the worker has answered, the row shows its file name alone and an empty detail line.
    if (!row.loaded) {
        lines.title = name;
        return lines;
    }
    if (row.parsed) {
        lines.title = row.subject;
        // The title stays empty here, and the flag tells the caller to put the no-subject text in
        // its place.
        lines.noSubject = row.subject.empty();
    } else {
        lines.title = name;
    }
    lines.detail = Detail(row, name);
    return lines;
}

std::u16string DisplayNameOf(const std::filesystem::path& path) {
    // A name need not be UTF-8; path::u16string would throw on it.
    return platform::Utf8ToUtf16(path.filename().native());
}

MessageFacts ReadMessageFacts(const std::filesystem::path& path) {
    MessageFacts facts;
    try {
        MessageSummary summary;
        facts.parsed = ReadMessageSummary(path.c_str(), summary);
        if (facts.parsed) {
            facts.subject = summary.subject;
            facts.sender =
                summary.sender_name.empty() ? summary.sender_address : summary.sender_name;
            facts.hasDate = summary.has_date;
            facts.year = summary.year;
            facts.month = summary.month;
            facts.day = summary.day;
            facts.hour = summary.hour;
            facts.minute = summary.minute;
            facts.second = summary.second;
        }
        // Asked separately from the summary, so a file that the engine reports as not parsed can
        // still show its size. The error_code overload reports a failure without throwing.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error) {
            facts.hasSize = true;
            facts.size = size;
        }
    } catch (...) {
        // A file the reader chokes on shows as not parsed.
    }
    return facts;
}

}  // namespace shell
