/*
 * Builds a page, or only its fragment, from a message file by way of the tolerant reader, with the
 * same head and header table markup as ordinary message pages. Both entry points load the record
 * through ReadRecovered, sanitise its body on request and then render it with
 * WriteRecoveredFragment. That order matters, because rendering copies the body into the result.
 */
#include "mail/page/recovered_page.h"

#include "mail/mime/obsolete_header_syntax.h"
#include "mail/page/html_escape.h"
#include "mail/page/listed_sender.h"
#include "mail/page/open_elements.h"
#include "mail/page/page_head.h"
#include "mail/text/html_sanitizer.h"
#include "platform/files.h"

namespace mail {

// Header values, attachment names and the note are escaped, but bodyHtml is markup and goes in as
// it stands, so a caller must finish all work on it beforehand.
static std::string WriteRecoveredFragment(const RecoveredMessage& record);

// "<tr><td class="lbl">label</td><td>value</td></tr>", or "" for an empty value.
static std::string MakeHeaderRow(std::string_view label, std::string_view value);

namespace {

// An empty file counts as unreadable and gives false, just like a failed read.
bool ReadRecovered(const std::filesystem::path& messageFile, RecoveredMessage& record) {
    std::string text;
    if (!platform::ReadWholeFile(messageFile, text) || text.empty()) return false;
    // The field names are mended first, so that the tolerant reader and the sender fallback below
    // work on the same text.
    MendObsoleteFieldNames(text);
    ReadMessageTolerant(text, record);
    if (record.from.empty()) record.from = ListedSenderText(text);
    return true;
}

}  // namespace

std::string MakeHeaderRow(std::string_view label, std::string_view value) {
    // Each empty field loses its row here, From, To and Subject included, unlike in the table of
    // an ordinary message page.
    if (value.empty()) return {};
    std::string row = "<tr>";
    row += kHeaderLabelStart;
    row += label;
    row += "</td><td>";
    AppendEscapedHtml(row, value);
    row += "</td></tr>";
    return row;
}

std::string WriteRecoveredFragment(const RecoveredMessage& record) {
    std::string fragment(kHeaderTableStart);
    fragment += MakeHeaderRow("From", record.from);
    fragment += MakeHeaderRow("Date", record.date);
    fragment += MakeHeaderRow("To", record.to);
    fragment += MakeHeaderRow("Cc", record.cc);
    fragment += MakeHeaderRow("Subject", record.subject);
    fragment += "</table><div class=\"body\">";
    fragment += record.bodyHtml;
    fragment += "</div>";
    if (!record.attachmentNames.empty()) {
        fragment += "<div class=\"att\"><strong>Attachments:</strong><ul>";
        for (const auto& name : record.attachmentNames) {
            fragment += "<li>";
            AppendEscapedHtml(fragment, name);
            fragment += "</li>";
        }
        fragment += "</ul></div>";
    }
    // The note closes every recovered fragment, with or without an attachment list above it.
    fragment += "<div class=\"att\"><em>";
    AppendEscapedHtml(fragment, kRecoveredNote);
    fragment += "</em></div>";
    return fragment;
}

bool BuildRecoveredPage(const std::filesystem::path& messageFile,
                        const std::filesystem::path& workFolder, bool sanitize,
                        PageLocation& location, std::string& error) {
    RecoveredMessage record;
    if (!ReadRecovered(messageFile, record)) {
        error = "Cannot read EML file.";
        return false;
    }
    std::string page;
    AppendPageHead(page, EscapeHtml(record.subject));
    if (sanitize) record.bodyHtml = SanitizeHtml(record.bodyHtml);
    page += WriteRecoveredFragment(record);
    page += "</body></html>";
    // The last parameter keeps its default, so a recovered page is written as index.html and the
    // work folder has to be usable.
    return WritePageFile(page, workFolder, location, error);
}

bool BuildRecoveredFragment(const std::filesystem::path& messageFile, std::string& fragment,
                            bool sanitize) {
    RecoveredMessage record;
    // Failure gives no error text and leaves the caller's fragment unchanged.
    if (!ReadRecovered(messageFile, record)) return false;
    if (sanitize) record.bodyHtml = SanitizeHtml(record.bodyHtml);
    // Runs after the sanitiser, so that it closes what the final markup leaves open and not what
    // the input did.
    CloseOpenElements(record.bodyHtml);
    fragment = WriteRecoveredFragment(record);
    return true;
}

}  // namespace mail
