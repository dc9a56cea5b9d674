#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mail/page/page_options.h"
#include "mail/pdf/attachment_pass_types.h"

namespace mail {

// Joins the rendered parts, in the order given, into one PDF at output. With a link context that
// has entries, the attachment pass runs over every appended page and the staged attachments are
// embedded once, in the combined file; the entries and links of lost messages are left out.
// Without one (or with no entries) the pages are copied as they are. counters and lostSet may be
// null. elapsedMs is the time the merge took, or 0 when it stopped at an empty parts list, a part
// that cannot be opened or an output that cannot be created. False with a fixed English error
// text on failure; the counters then hold what was counted so far.
bool MergePdfParts(const std::vector<std::filesystem::path>& parts,
                   const std::filesystem::path& output, const LinkContext* linkContext,
                   AttachmentMode attachmentMode, const LostMessageSet* lostSet,
                   AttachmentPassCounters* counters, uint32_t& elapsedMs, std::string& error);

// A merge built part by part: each part is read and its pages appended (with the attachment pass
// as in MergePdfParts) when it is added, and the combined file is written at the end, so that the
// parts can be taken in while later ones are still being rendered. One thread at a time; after a
// failed step the session is spent. lostSet is read in AddPart and Write.
class PdfMergeSession {
public:
    PdfMergeSession(const LinkContext* linkContext, AttachmentMode attachmentMode,
                    const LostMessageSet* lostSet);
    ~PdfMergeSession();
    PdfMergeSession(const PdfMergeSession&) = delete;
    PdfMergeSession& operator=(const PdfMergeSession&) = delete;

    // Appends the part's pages; false with MergePdfParts's error texts.
    bool AddPart(const std::filesystem::path& part, std::string& error);
    // Embeds the staged attachments of the messages below messageNumber ahead of Write, in the
    // same order; only once all their pages are added and none of them can be lost any more.
    bool EmbedFilesOfMessagesBefore(int32_t messageNumber, std::string& error);
    // Embeds the staged attachments and writes the combined PDF at output.
    bool Write(const std::filesystem::path& output, std::string& error);

    size_t partCount() const;
    const AttachmentPassCounters& counters() const;
    // Time spent in the steps so far; 0 after a stop at a part that cannot be opened or an
    // output that cannot be created.
    uint32_t elapsedMs() const;
    // False after a failed step.
    bool ok() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace mail
