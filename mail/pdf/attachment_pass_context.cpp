#include "mail/pdf/attachment_pass_context.h"

#include <qpdf/QPDFFileSpecObjectHelper.hh>

#include <cstdio>

#include "mail/page/attachment_link_url.h"
#include "mail/pdf/page_links.h"

namespace mail {
namespace {

uint64_t IndexKey(int32_t messageNumber, int32_t attachmentNumber) {
    return (uint64_t{static_cast<uint32_t>(messageNumber)} << 32) |
           static_cast<uint32_t>(attachmentNumber);
}

std::string EmbeddedFileKey(const AttachmentLinkEntry& entry) {
    char key[32];
    std::snprintf(key, sizeof key, "%05d-%04d", static_cast<int>(entry.messageNumber),
                  static_cast<int>(entry.attachmentNumber));
    return key;
}

}  // namespace

AttachmentPassContext::AttachmentPassContext(QPDF& pdf, const LinkContext& linkContext,
                                             AttachmentMode attachmentMode,
                                             AttachmentPassCounters& counters,
                                             const LostMessageSet* lostSet)
    : pdf_(pdf),
      linkContext_(linkContext),
      attachmentMode_(attachmentMode),
      counters_(counters),
      lostSet_(lostSet),
      slots_(linkContext.entries.size()) {
    for (size_t i = 0; i < linkContext.entries.size(); ++i) {
        const AttachmentLinkEntry& entry = linkContext.entries[i];
        index_.try_emplace(IndexKey(entry.messageNumber, entry.attachmentNumber), i);
    }
}

int64_t AttachmentPassContext::FindEntry(int32_t messageNumber, int32_t attachmentNumber) const {
    const auto found = index_.find(IndexKey(messageNumber, attachmentNumber));
    if (found == index_.end()) return -1;
    return static_cast<int64_t>(found->second);
}

void AttachmentPassContext::ProcessPageLinks(QPDFObjectHandle page) {
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (!annotations.isArray()) return;
    std::vector<QPDFObjectHandle> kept;
    bool changed = false;
    for (QPDFObjectHandle annotation : annotations.aitems()) {
        int32_t messageNumber;
        int32_t attachmentNumber;
        const AttachmentLinkKind kind = ClassifyAttachmentLink(
            LinkUri(annotation), linkContext_.linkToken, messageNumber, attachmentNumber);
        if (kind == AttachmentLinkKind::kNotAttachmentLink) {
            kept.push_back(annotation);
            continue;
        }
        if (kind == AttachmentLinkKind::kForeign) {
            ++counters_.foreign;
            kept.push_back(annotation);
            continue;
        }
        changed = true;
        ++counters_.own;
        const int64_t position =
            kind == AttachmentLinkKind::kValid ? FindEntry(messageNumber, attachmentNumber) : -1;
        if (position < 0) ++counters_.unmatched;
        if (position >= 0 && ResolveOwnLink(annotation, position)) {
            kept.push_back(annotation);
        } else {
            ++counters_.removed;
        }
    }
    if (!changed) return;
    if (kept.empty()) {
        page.removeKey("/Annots");
    } else {
        // A new direct array: an indirect annotation array may be shared, so it is not edited.
        page.replaceKey("/Annots", QPDFObjectHandle::newArray(kept));
    }
}

bool AttachmentPassContext::ResolveOwnLink(QPDFObjectHandle annotation, int64_t position) {
    const AttachmentLinkEntry& entry = linkContext_.entries[static_cast<size_t>(position)];
    EmbedSlot& slot = slots_[static_cast<size_t>(position)];
    if (IsLostMessage(lostSet_, entry.messageNumber)) return false;
    const bool staged = entry.status == kStaged;
    if (staged && entry.inFolder) {
        if (attachmentMode_ == kAttachmentModeNames) return false;
        if (!PointLinkToSavedFile(annotation, entry)) return false;
        ++counters_.folder;
        return true;
    }
    if (attachmentMode_ == kAttachmentModeEmbed && staged) {
        if (!EnsureEmbeddedFile(pdf_, entry, linkContext_.embeddingLimit, slot, counters_))
            return false;
        if (!ConvertLinkToFileAttachment(pdf_, annotation, slot.fileSpec,
                                         AttachmentDisplayName(entry))) {
            return false;
        }
        ++slot.linkCount;
        ++counters_.embedded;
        return true;
    }
    return false;
}

void AttachmentPassContext::EmbedEntry(size_t i) {
    const AttachmentLinkEntry& entry = linkContext_.entries[i];
    EmbedSlot& slot = slots_[i];
    if (IsLostMessage(lostSet_, entry.messageNumber)) {
        ++counters_.lost_skipped;
        return;
    }
    if (attachmentMode_ != kAttachmentModeEmbed || entry.status != kStaged || entry.inFolder) {
        return;
    }
    if (!EnsureEmbeddedFile(pdf_, entry, linkContext_.embeddingLimit, slot, counters_)) return;
    if (!embeddedFiles_) embeddedFiles_.emplace(pdf_);
    embeddedFiles_->replaceEmbeddedFile(EmbeddedFileKey(entry),
                                        QPDFFileSpecObjectHelper(slot.fileSpec));
    ++counters_.embedded_files;
    if (slot.linkCount == 0) ++counters_.unlinked;
}

void AttachmentPassContext::EmbedFilesOfMessagesBefore(int32_t messageNumber) {
    const std::vector<AttachmentLinkEntry>& entries = linkContext_.entries;
    while (nextEmbedEntry_ < entries.size() && entries[nextEmbedEntry_].messageNumber >= 0 &&
           entries[nextEmbedEntry_].messageNumber < messageNumber) {
        // Advanced first, so that an entry that throws is never entered twice.
        EmbedEntry(nextEmbedEntry_++);
    }
}

void AttachmentPassContext::FinishEmbeddedFiles() {
    while (nextEmbedEntry_ < linkContext_.entries.size()) EmbedEntry(nextEmbedEntry_++);
}

}  // namespace mail
