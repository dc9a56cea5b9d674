#pragma once

// The current message of the main window shown in the preview pane. Each page lives in a work
// folder of its own, made by the engine; at most one exists at a time, and it is removed when
// another message is shown, when the list is emptied, when the pane is dropped and when the
// window closes.

#include <filesystem>

namespace shell {

class PreviewHost;

// Builds preview pages; the engine in the program, fakes in the tests.
class PreviewPageBuilder {
public:
    virtual ~PreviewPageBuilder() = default;
    // The page and its work folder for a message file; false, with nothing left behind, when the
    // page cannot be built.
    virtual bool Build(const std::filesystem::path& message, std::filesystem::path& page,
                       std::filesystem::path& workFolder) = 0;
    // Removes a work folder that Build made.
    virtual void Remove(const std::filesystem::path& workFolder) = 0;
};

// The engine's preview pages.
class EnginePreviewPageBuilder final : public PreviewPageBuilder {
public:
    bool Build(const std::filesystem::path& message, std::filesystem::path& page,
               std::filesystem::path& workFolder) override;
    void Remove(const std::filesystem::path& workFolder) override;
};

class CurrentMessagePreview {
public:
    CurrentMessagePreview(PreviewHost& host, PreviewPageBuilder& builder);
    // Removes the last work folder.
    ~CurrentMessagePreview();
    CurrentMessagePreview(const CurrentMessagePreview&) = delete;
    CurrentMessagePreview& operator=(const CurrentMessagePreview&) = delete;

    // Whether the window's layout has a preview pane. Dropping the pane removes its files.
    void SetPaneInUse(bool inUse);
    bool paneInUse() const { return paneInUse_; }

    // A message file was added to the list: the first one added while there is no current
    // message becomes current and is shown.
    void MessageAdded(const std::filesystem::path& message);
    // The list's selection moved to message: a different, non-empty path becomes current and is
    // shown; the same one again is not rebuilt.
    void MessageSelected(const std::filesystem::path& message);
    // The list became empty: blank pane, no work folder, no current message.
    void ListEmptied();
    // The window closes: blank pane and no work folder.
    void Close();

    // Shows the current message, or the blank page when it cannot be shown.
    void ShowCurrentPreview();
    // Removes the work folder of the page shown, if any.
    void ReleasePreviewFiles();

    const std::filesystem::path& currentMessage() const { return currentMessage_; }
    const std::filesystem::path& previewWorkFolder() const { return previewWorkFolder_; }

private:
    PreviewHost& host_;
    PreviewPageBuilder& builder_;
    bool paneInUse_ = false;
    std::filesystem::path currentMessage_;
    std::filesystem::path previewWorkFolder_;
};

}  // namespace shell
