/*
 * Feeds rendered PDF parts into one merge session, on a worker thread between renders and on the
 * caller's thread at the end. At most one worker runs, and Continue and Finish join it before they
 * touch the session, the taken list or the fault flag, so none of these needs a lock. The taken
 * list is a prefix of the caller's parts, and its length tells where to go on.
 */
#include "mail/engine/merge_ahead.h"

#include <cstddef>
#include <system_error>

namespace mail {
namespace {

// Takes the parts in turn until one fails; true when all were taken in.
bool TakeIn(PdfMergeSession& session, const std::vector<std::filesystem::path>& parts,
            std::vector<std::filesystem::path>& taken) {
    std::string ignored;
    for (const std::filesystem::path& part : parts) {
        if (!session.AddPart(part, ignored)) return false;
        taken.push_back(part);
    }
    return true;
}

}  // namespace

// The session holds the address of lostSet_, which is declared before it and so outlives it.
MergeAhead::MergeAhead(const LinkContext* linkContext, AttachmentMode attachmentMode)
    : session_(std::make_unique<PdfMergeSession>(linkContext, attachmentMode, &lostSet_)) {}

// Destroying a std::thread that is still joinable would terminate the process.
MergeAhead::~MergeAhead() { Wait(); }

void MergeAhead::Wait() {
    if (worker_.joinable()) worker_.join();
}

void MergeAhead::Continue(const std::vector<std::filesystem::path>& parts,
                          const LostMessageSet& lostSet, int32_t settledMessages) {
    Wait();
    if (faulted_ || !session_->ok() || taken_.size() >= parts.size()) return;
    // Copied while no worker runs, since the session reads this set from the worker.
    lostSet_ = lostSet;
    std::vector<std::filesystem::path> pending(
        parts.begin() + static_cast<std::ptrdiff_t>(taken_.size()), parts.end());
    try {
        worker_ = std::thread([this, pending = std::move(pending), settledMessages] {
            try {
                std::string ignored;
                if (TakeIn(*session_, pending, taken_)) {
                    session_->EmbedFilesOfMessagesBefore(settledMessages, ignored);
                }
            } catch (...) {
                // An exception leaving the thread function would terminate the process; the flag
                // is read after the join.
                faulted_ = true;
            }
        });
    } catch (const std::system_error&) {
        // Without a thread the parts are taken in at the end.
    }
}

PdfMergeSession* MergeAhead::Finish(const std::vector<std::filesystem::path>& parts,
                                    const LostMessageSet& lostSet) {
    Wait();
    lostSet_ = lostSet;
    if (faulted_) return nullptr;
    if (session_->ok() && taken_.size() < parts.size()) {
        const std::vector<std::filesystem::path> rest(
            parts.begin() + static_cast<std::ptrdiff_t>(taken_.size()), parts.end());
        TakeIn(*session_, rest, taken_);
    }
    return session_->ok() && taken_ == parts ? session_.get() : nullptr;
}

}  // namespace mail
