#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "mail/page/page_options.h"
#include "mail/pdf/attachment_pass_types.h"
#include "mail/pdf/embedded_files.h"

namespace mail {

// The state of one attachment pass or merge over the document that receives the embedded files.
// Run ProcessPageLinks on every page in page order, then FinishEmbeddedFiles once; the embedded
// files read their staged files only when the document is written, so the context, the link
// context and the staged files must outlive the write.
class AttachmentPassContext {
public:
    // lostSet may be null (a single rendered file has no lost messages).
    AttachmentPassContext(QPDF& pdf, const LinkContext& linkContext, AttachmentMode attachmentMode,
                          AttachmentPassCounters& counters, const LostMessageSet* lostSet);
    AttachmentPassContext(const AttachmentPassContext&) = delete;
    AttachmentPassContext& operator=(const AttachmentPassContext&) = delete;

    // Turns the page's attachment links of this conversion into file-attachment annotations or
    // links to saved files, or takes them off the page; other annotations stay in their order.
    void ProcessPageLinks(QPDFObjectHandle page);

    // Enters every embeddable attachment of the link context in the embedded-files name tree,
    // linked from a page or not, under "%05d-%04d" of its message and attachment numbers.
    void FinishEmbeddedFiles();

    // Does the first part of FinishEmbeddedFiles early: the leading entries of messages below
    // messageNumber, once every page of those messages has been processed and their losses are
    // final. FinishEmbeddedFiles then goes on after them, so the tree is filled in the same
    // order.
    void EmbedFilesOfMessagesBefore(int32_t messageNumber);

private:
    // The position of the first link entry with these numbers, or -1.
    int64_t FindEntry(int32_t messageNumber, int32_t attachmentNumber) const;
    // Resolves one own link; true when the annotation stays on the page.
    bool ResolveOwnLink(QPDFObjectHandle annotation, int64_t position);

    QPDF& pdf_;
    const LinkContext& linkContext_;
    AttachmentMode attachmentMode_;
    AttachmentPassCounters& counters_;
    const LostMessageSet* lostSet_;
    // Enters the entry at position i in the name tree when it is embeddable.
    void EmbedEntry(size_t i);

    std::vector<EmbedSlot> slots_;
    std::unordered_map<uint64_t, size_t> index_;
    // The first entry not yet entered in the name tree, and the tree once it has an entry.
    size_t nextEmbedEntry_ = 0;
    std::optional<QPDFEmbeddedFileDocumentHelper> embeddedFiles_;
};

}  // namespace mail
