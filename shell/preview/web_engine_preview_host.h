#pragma once

// The HTML preview on Qt WebEngine: a view on a profile of its own (off the record, no disk
// cache), JavaScript and plug-ins off, local pages barred from remote URLs, downloads and new
// windows refused, link clicks ignored, and every request of the page put to the preview guard
// so that no network request leaves and no local file outside the page's work folder loads.
// As root without QTWEBENGINE_DISABLE_SANDBOX, and in a build without Qt WebEngine, no view is
// made and Create fails.

#include <QPointer>

#include <filesystem>
#include <memory>

#include "shell/preview/preview_host.h"

class QWebEngineProfile;
class QWebEngineView;

namespace shell {

class PreviewRequestGuard;

class WebEnginePreviewHost final : public PreviewHost {
public:
    WebEnginePreviewHost();
    ~WebEnginePreviewHost() override;
    WebEnginePreviewHost(const WebEnginePreviewHost&) = delete;
    WebEnginePreviewHost& operator=(const WebEnginePreviewHost&) = delete;

    bool Create(QWidget* parent, const QRect& area) override;
    bool IsCreated() const override;
    QString LastError() const override { return lastError_; }
    bool PreviewBuiltIn() const override;
    void Move(const QRect& area) override;
    void ShowBlank() override;
    void ShowFile(const std::filesystem::path& page,
                  const std::filesystem::path& workFolder) override;
    void Destroy() override;

    // The view while the pane exists, else null.
    QWebEngineView* view() const;

private:
    // Makes the view once the area is known to be usable.
    bool MakeView(QWidget* parent, const QRect& area);

    QString lastError_;
#if POSTREL_WITH_WEBENGINE
    std::unique_ptr<PreviewRequestGuard> guard_;
    std::unique_ptr<QWebEngineProfile> profile_;
    QPointer<QWebEngineView> view_;
#endif
};

}  // namespace shell
