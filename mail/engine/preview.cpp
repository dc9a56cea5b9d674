#include <cstring>
#include <string>

#include "mail/engine/engine.h"
#include "mail/engine/work_folders.h"
#include "mail/message/message_loader.h"
#include "mail/page/message_page.h"
#include "mail/page/recovered_page.h"

namespace {

// Copies the text with its terminating zero; false when it does not fit.
bool CopyToBuffer(const std::string& text, char* buffer, size_t capacity) {
    if (text.size() + 1 > capacity) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

namespace mail {
namespace {

// Builds the preview page in a new job folder, which outlives the call: the main window removes
// it with CleanupWorkFolder. job is left empty when no folder could be made.
bool BuildPreviewPage(const char* input, std::filesystem::path& job, PageLocation& location) {
    LoadedMessage loaded;
    const bool isLoaded = LoadMessageFile(input, loaded);
    job = CreateJobFolder();
    if (job.empty()) return false;
    std::string error;
    if (!isLoaded) return BuildRecoveredPage(input, job, true, location, error);
    PageOptions options;
    options.includeImages = true;
    options.messageText = &loaded.text;
    options.addedCarriageReturns = &loaded.addedCarriageReturns;
    options.extraTextParts = true;
    options.sanitize = true;
    return BuildMessagePage(loaded, job, options, location, error);
}

}  // namespace
}  // namespace mail

bool PreviewMessage(const char* input, char* pagePath, size_t pageCapacity, char* folderPath,
                    size_t folderCapacity) {
    if (input == nullptr || pagePath == nullptr || folderPath == nullptr || pageCapacity == 0 ||
        folderCapacity == 0) {
        return false;
    }
    std::filesystem::path job;
    try {
        mail::PageLocation location;
        if (mail::BuildPreviewPage(input, job, location) &&
            CopyToBuffer(location.page.native(), pagePath, pageCapacity) &&
            CopyToBuffer(location.folder.native(), folderPath, folderCapacity)) {
            return true;
        }
    } catch (...) {
        // Whatever went wrong, the preview fails like any other failed preview.
    }
    // A failed preview, or paths that do not fit their buffers, leave nothing behind.
    if (!job.empty()) mail::RemoveJobFolder(job);
    pagePath[0] = '\0';
    folderPath[0] = '\0';
    return false;
}
