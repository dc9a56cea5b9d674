#include <cstring>
#include <filesystem>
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

// Builds the preview page into a new job folder, whose path goes to job as soon as it exists.
bool BuildPreview(const char* input, std::filesystem::path& job, char* pagePath,
                  size_t pageCapacity, char* folderPath, size_t folderCapacity) {
    mail::LoadedMessage loaded;
    const bool isLoaded = mail::LoadMessageFile(input, loaded);
    // The preview's folder outlives the call: the main window removes it with CleanupWorkFolder.
    job = mail::CreateJobFolder();
    if (job.empty()) return false;

    mail::PageLocation location;
    std::string error;
    bool built;
    if (isLoaded) {
        mail::PageOptions options;
        options.includeImages = true;
        options.messageText = &loaded.text;
        options.extraTextParts = true;
        options.sanitize = true;
        built = mail::BuildMessagePage(loaded, job, location, error, options);
    } else {
        built = mail::BuildRecoveredPage(input, job, location, error, true);
    }
    return built && CopyToBuffer(location.page.string(), pagePath, pageCapacity) &&
           CopyToBuffer(location.folder.string(), folderPath, folderCapacity);
}

}  // namespace

bool PreviewMessage(const char* input, char* pagePath, size_t pageCapacity, char* folderPath,
                    size_t folderCapacity) {
    if (input == nullptr || pagePath == nullptr || folderPath == nullptr || pageCapacity == 0 ||
        folderCapacity == 0) {
        return false;
    }
    std::filesystem::path job;
    try {
        if (BuildPreview(input, job, pagePath, pageCapacity, folderPath, folderCapacity)) {
            return true;
        }
    } catch (...) {
        // Whatever went wrong, the preview fails like any other failed preview.
    }
    // A failed preview, or paths that do not fit their buffers, leave nothing behind.
    if (!job.empty()) mail::RemoveFolderTree(job);
    pagePath[0] = '\0';
    folderPath[0] = '\0';
    return false;
}
