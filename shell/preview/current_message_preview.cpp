/*
 * Keeps the preview pane in step with the current message and owns the work folder of the page
 * shown. List events set the current message and lead to ShowCurrentPreview, which blanks the
 * pane, removes the old folder, and has the builder make a new page for the host.
 * ReleasePreviewFiles is the one place where a folder is removed.
 */
#include "shell/preview/current_message_preview.h"

#include <limits.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "mail/engine/engine.h"
#include "shell/preview/preview_host.h"

namespace shell {
namespace {

bool HasEmlExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The cast to unsigned char matters, since tolower is undefined for negative char values.
    // ".EML" and ".eml" both match.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".eml";
}

}  // namespace

bool EnginePreviewPageBuilder::Build(const std::filesystem::path& message,
                                     std::filesystem::path& page,
                                     std::filesystem::path& workFolder) {
    std::vector<char> pageBuffer(PATH_MAX);
    std::vector<char> folderBuffer(PATH_MAX);
    if (!::PreviewMessage(message.c_str(), pageBuffer.data(), pageBuffer.size(),
                          folderBuffer.data(), folderBuffer.size())) {
        return false;
    }
    // The out parameters are set only on success, so a failed build leaves the caller's paths
    // untouched.
    page = pageBuffer.data();
    workFolder = folderBuffer.data();
    return true;
}

void EnginePreviewPageBuilder::Remove(const std::filesystem::path& workFolder) {
    ::CleanupWorkFolder(workFolder.c_str());
}

CurrentMessagePreview::CurrentMessagePreview(PreviewHost& host, PreviewPageBuilder& builder)
    : host_(host), builder_(builder) {}

// Still calls the builder, which therefore has to outlive this object.
CurrentMessagePreview::~CurrentMessagePreview() { ReleasePreviewFiles(); }

// Turning the pane on shows nothing by itself; a ShowCurrentPreview call is needed for that.
void CurrentMessagePreview::SetPaneInUse(bool inUse) {
    paneInUse_ = inUse;
    if (!inUse) ReleasePreviewFiles();
}

void CurrentMessagePreview::MessageAdded(const std::filesystem::path& message) {
    // Adding a batch of files thus previews just the first one.
    if (!currentMessage_.empty() || message.empty()) return;
    currentMessage_ = message;
    ShowCurrentPreview();
}

void CurrentMessagePreview::MessageSelected(const std::filesystem::path& message) {
    if (message.empty() || message == currentMessage_) return;
    currentMessage_ = message;
    ShowCurrentPreview();
}

void CurrentMessagePreview::ListEmptied() {
    // Forgetting the message lets the same file, added and selected again, show again.
    currentMessage_.clear();
    // The pane is blanked before the folder goes, so it is not left on a page whose files are
    // being removed.
    if (paneInUse_) host_.ShowBlank();
    ReleasePreviewFiles();
}

// Unlike ListEmptied, this keeps the current message.
void CurrentMessagePreview::Close() {
    if (paneInUse_) host_.ShowBlank();
    ReleasePreviewFiles();
}

void CurrentMessagePreview::ShowCurrentPreview() {
    if (!paneInUse_) return;
    host_.ShowBlank();
    // The page shown before goes even when the new message cannot be shown.
    ReleasePreviewFiles();
    if (currentMessage_.empty() || !HasEmlExtension(currentMessage_)) return;
    std::filesystem::path page;
    std::filesystem::path folder;
    // If the build fails, the pane stays on the blank page set above.
    if (!builder_.Build(currentMessage_, page, folder)) return;
    previewWorkFolder_ = folder;
    host_.ShowFile(page, folder);
}

void CurrentMessagePreview::ReleasePreviewFiles() {
    if (previewWorkFolder_.empty()) return;
    builder_.Remove(previewWorkFolder_);
    // Clearing the path makes a second call do nothing, as when the destructor runs after Close.
    previewWorkFolder_.clear();
}

}  // namespace shell
