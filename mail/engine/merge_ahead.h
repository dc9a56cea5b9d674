#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "mail/pdf/pdf_merge.h"

namespace mail {

// Takes the rendered parts of a merged PDF into a merge session on a thread of its own while the
// next chunk renders, so that only the writing of the combined file is left after the last
// render. The link context must stay unchanged while parts are taken in.
class MergeAhead {
public:
    MergeAhead(const LinkContext* linkContext, AttachmentMode attachmentMode);
    ~MergeAhead();
    MergeAhead(const MergeAhead&) = delete;
    MergeAhead& operator=(const MergeAhead&) = delete;

    // Starts taking in the parts not taken yet, with the lost messages as they are now, and
    // then embedding the attachments of the messages below settledMessages, all of whose parts
    // are among them; the step before is waited for first. parts only ever grows at its end.
    void Continue(const std::vector<std::filesystem::path>& parts, const LostMessageSet& lostSet,
                  int32_t settledMessages);

    // Takes in the rest on this thread. The session, ready to write, when it took in exactly
    // these parts without a fault; null otherwise, and the merge is then made afresh.
    PdfMergeSession* Finish(const std::vector<std::filesystem::path>& parts,
                            const LostMessageSet& lostSet);

private:
    void Wait();

    // The session reads this copy, never the set the renders write to.
    LostMessageSet lostSet_;
    std::unique_ptr<PdfMergeSession> session_;
    std::vector<std::filesystem::path> taken_;
    std::thread worker_;
    // Set by the worker when taking in a part threw past the session.
    bool faulted_ = false;
};

}  // namespace mail
