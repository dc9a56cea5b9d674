/*
 * Assembles the HTML page of one loaded message. BuildMessageFragment has the body section made
 * first and then writes header table, body and attachments section in page order. BuildMessagePage
 * puts the shared head and the closing tags around that fragment and passes the result to
 * WritePageFile.
 */
#include "mail/page/message_page.h"

#include "mail/message/header_texts.h"
#include "mail/message/message_loader.h"
#include "mail/page/attachments_section.h"
#include "mail/page/body_section.h"
#include "mail/page/html_escape.h"
#include "mail/page/listed_sender.h"
#include "mail/page/page_head.h"
#include "platform/files.h"

namespace mail {

// The From, Date, To, Cc and Subject rows.
static void WriteHeaderTable(std::string& fragment, const LoadedMessage& message);

namespace {

// Only the value is escaped, so the label must be fixed text that is valid markup. An empty value
// still gives a row; callers that want none test for it first.
void AppendRow(std::string& fragment, std::string_view label, std::string_view value) {
    fragment += "<tr>";
    fragment += kHeaderLabelStart;
    fragment += label;
    fragment += "</td><td>";
    AppendEscapedHtml(fragment, value);
    fragment += "</td></tr>";
}

}  // namespace

void WriteHeaderTable(std::string& fragment, const LoadedMessage& loaded) {
    const MimeMessage& message = loaded.message;
    fragment += kHeaderTableStart;
    std::string from = FormatAddressList(message.from());
    if (from.empty() && !loaded.sourceHeaderBlock.empty()) {
        from = ListedSenderText(loaded.sourceHeaderBlock);
    }
    AppendRow(fragment, "From", from);
    std::string date = FormatRfc2822Date(message);
    // Date and Cc lose their row when empty, while From, To and Subject keep theirs with an empty
    // cell.
    if (!date.empty()) AppendRow(fragment, "Date", date);
    AppendRow(fragment, "To", FormatAddressList(message.to()));
    if (!message.cc().empty()) AppendRow(fragment, "Cc", FormatAddressList(message.cc()));
    AppendRow(fragment, "Subject", DecodedSubject(message));
    fragment += "</table>";
}

bool BuildMessageFragment(const LoadedMessage& message, const std::filesystem::path& workFolder,
                          const PageOptions& options, std::string& fragment, uint64_t* inlineBytes,
                          std::string& error) {
    // Only a path so far. With an empty work folder it would be the relative path "assets", below
    // the current directory, which is why the test below refuses pictures in that case.
    const std::filesystem::path assets = workFolder / "assets";
    // The assets folder (and the work folder with it) is made with the first inline asset; only
    // the page file needs the work folder beforehand. Without a work folder nothing may be
    // written: no pictures, no page file.
    if (workFolder.empty() ? options.includeImages || options.pageFile
                           : options.pageFile && !platform::EnsureFolder(workFolder)) {
        error = "Cannot create temp work directory.";
        return false;
    }
    // The body is built before the header table is written because collectedHtml goes from the
    // body section to the attachments section. The caller's fragment is cleared only after this
    // step has succeeded.
    std::string bodyHtml;
    std::string collectedHtml;
    uint64_t messageInlineBytes = 0;
    if (!BuildBodySection(message, assets, options, bodyHtml, collectedHtml, messageInlineBytes,
                          error)) {
        return false;
    }
    // The bytes are counted in a local variable first, so a failed body leaves the caller's total
    // as it was.
    if (inlineBytes != nullptr) *inlineBytes += messageInlineBytes;

    fragment.clear();
    WriteHeaderTable(fragment, message);
    fragment += "<div class=\"body\">";
    fragment += bodyHtml;
    fragment += "</div>";
    WriteAttachmentsSection(fragment, message.message, options, collectedHtml);
    return true;
}

bool BuildMessagePage(const LoadedMessage& message, const std::filesystem::path& workFolder,
                      const PageOptions& options, PageLocation& location, std::string& error) {
    std::string fragment;
    if (!BuildMessageFragment(message, workFolder, options, fragment, nullptr, error)) return false;
    std::string page;
    page.reserve(fragment.size() + 1024);
    // The title goes into the head as it stands, so the subject is escaped here.
    AppendPageHead(page, EscapeHtml(DecodedSubject(message.message)));
    page += fragment;
    page += "</body></html>";
    return WritePageFile(std::move(page), workFolder, location, error, options.pageFile);
}

}  // namespace mail
