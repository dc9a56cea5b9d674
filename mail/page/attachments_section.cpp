/*
 * Writes the list of attachments under a message. BuildAttachmentList gives the rows; for each
 * row, when links are wanted, an entry is filled, handed to the stager, turned into a link
 * according to the outcome and then stored in the link context. WriteAttachmentLine turns the
 * result into one list item. The section is built in a string of its own and joined to the
 * fragment at the end.
 */
#include "mail/page/attachments_section.h"

#include <vector>

#include "mail/attachments/attachment_display.h"
#include "mail/attachments/attachment_list.h"
#include "mail/page/attachment_display_name.h"
#include "mail/page/attachment_link_url.h"
#include "mail/page/html_escape.h"

namespace mail {

// One line of the section.
static void WriteAttachmentLine(std::string& fragment, std::string_view name,
                                std::string_view sizeText, std::string_view link, bool failed);

void WriteAttachmentLine(std::string& fragment, std::string_view name, std::string_view sizeText,
                         std::string_view link, bool failed) {
    std::string shown = CleanAttachmentName(name);
    // Cleaning can leave nothing of a name, and an empty name would give a link with no text to
    // click.
    if (shown.empty()) shown = "attachment";
    fragment += "<li style=\"page-break-inside:avoid;\">";
    if (!link.empty()) {
        fragment += "<a href=\"";
        // The address goes into a quoted attribute and the name into element text, so both are
        // escaped before they join the markup.
        AppendEscapedHtml(fragment, link);
        fragment +=
            "\" style=\"display:inline-block;max-width:100%;word-wrap:break-word;color:#1a5fb4;"
            "text-decoration:underline;\">";
        AppendEscapedHtml(fragment, shown);
        fragment += "</a>";
    } else {
        AppendEscapedHtml(fragment, shown);
    }
    if (!sizeText.empty()) {
        fragment += " <span style=\"color:#888;\">(";
        fragment += sizeText;
        fragment += ")</span>";
    }
    if (failed) fragment += " <span style=\"color:#a00;\">(could not be saved)</span>";
    fragment += "</li>";
}

void WriteAttachmentsSection(std::string& fragment, const MimeMessage& message,
                             const PageOptions& options, std::string_view bodyHtml) {
    std::vector<AttachmentRow> rows;
    BuildAttachmentList(message, options.messageText, bodyHtml, rows, options.extraTextParts,
                        options.addedCarriageReturns);
    if (rows.empty()) return;

    LinkContext* links = options.linkContext;
    // A null links from here on means plain names: no staging, no entries. Placeholder links need
    // a token, so an empty one turns them off; links to saved files do without it.
    if (links != nullptr && (options.attachmentMode == kAttachmentModeNames ||
                             (links->linkToken.empty() && !options.linkToSavedFiles))) {
        links = nullptr;
    }

    std::string section =
        "<div class=\"att\" style=\"margin-top:24px;font-size:90%;color:#555;\"><strong>"
        "Attachments:</strong><ul style=\"margin:4px 0 0 0;padding-left:20px;\">";
    bool embeddedNote = false;
    for (size_t number = 0; number < rows.size(); ++number) {
        const AttachmentRow& row = rows[number];
        std::string link;
        bool failed = false;
        int64_t size = row.size;
        bool exact = row.exact;
        if (links != nullptr) {
            AttachmentLinkEntry entry;
            entry.messageNumber = links->messageNumber;
            // The row's index, counted from 0, is also the last number of the placeholder address.
            // It must stay in step with the entry, since that number is how a link is traced back
            // to its attachment.
            entry.attachmentNumber = static_cast<int32_t>(number);
            // A copy, as row is still needed for the line written below.
            entry.row = row;
            if (options.stager != nullptr) {
                // Has to run before the status, size and link of the entry are read.
                options.stager->Stage(message, entry);
            }
            failed = entry.status == kStagingFailed;
            // A staged body has been decoded: its size is known, no longer estimated.
            if (entry.status == kStaged && entry.size >= 0) {
                size = entry.size;
                exact = true;
            }
            if (!failed) {
                // A saved file can be linked only once it is staged in the folder; otherwise the
                // name stands without a link. A placeholder needs no file, so it is made for every
                // attachment that did not fail.
                if (options.linkToSavedFiles) {
                    if (entry.status == kStaged && entry.inFolder) link = entry.link;
                } else {
                    link = MakeAttachmentLinkUrl(links->linkToken, entry.messageNumber,
                                                 entry.attachmentNumber);
                }
            }
            // One staged attachment kept out of the folder is enough for the note, which is
            // written once after the list.
            if (!options.linkToSavedFiles && entry.status == kStaged && !entry.inFolder) {
                embeddedNote = true;
            }
            // Failed attachments are handed on as well. Entries are added behind those already in
            // the context, so a message is told apart by its messageNumber, not by position. The
            // entry is moved from and must not be read after this.
            links->entries.push_back(std::move(entry));
        }
        WriteAttachmentLine(section, row.fileName, FormatAttachmentSize(size, exact), link, failed);
    }
    section += "</ul>";
    if (embeddedNote) {
        section +=
            "<div style=\"margin-top:4px;font-size:90%;color:#888;page-break-inside:avoid;\">The "
            "files are embedded in this PDF. If clicking a name does nothing (web browsers), open "
            "the PDF in a desktop PDF reader and use its Attachments panel.</div>";
    }
    section += "</div>";
    fragment += section;
}

}  // namespace mail
