#include "shell/preview/web_engine_preview_host.h"

#include <QEvent>
#include <QWidget>

#include "app/log/app_log.h"
#include "shell/preview/preview_view_permission.h"

#if POSTREL_WITH_WEBENGINE
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "shell/preview/preview_guard.h"
#endif

namespace shell {

namespace {

constexpr int kMinimumPaneSize = 4;

}  // namespace

bool WebEnginePreviewHost::Create(QWidget* parent, const QRect& area) {
    Destroy();
    lastError_.clear();
    if (parent == nullptr) {
        lastError_ = QStringLiteral("No parent window.");
        return false;
    }
    // The sandbox's refusal first: unlike the size, it does not go away by itself.
    if (PreviewBuiltIn() && !PreviewViewAllowedHere()) {
        app::LogEvent("preview.create", "no view: %s", RootWithoutSandboxReason());
        lastError_ = QString::fromUtf8(RootWithoutSandboxReason());
        return false;
    }
    if (area.width() < kMinimumPaneSize || area.height() < kMinimumPaneSize) {
        lastError_ = QStringLiteral("Preview area is too small.");
        return false;
    }
    return MakeView(parent, area);
}

#if POSTREL_WITH_WEBENGINE

// Puts every request of the preview's pages to the guard. Qt calls it on the user-interface
// thread, the thread that changes the work folder, so the folder needs no lock.
class PreviewRequestGuard final : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!PreviewRequestAllowed(info.requestUrl(), workFolder_)) info.block(true);
    }
    void SetWorkFolder(std::filesystem::path folder) { workFolder_ = std::move(folder); }
    const std::filesystem::path& workFolder() const { return workFolder_; }

private:
    std::filesystem::path workFolder_;
};

namespace {

// Follows only the loads the host starts itself; link clicks, redirects, form posts and
// refreshes asked for by the page stay where they are.
class PreviewPage final : public QWebEnginePage {
public:
    PreviewPage(QWebEngineProfile* profile, const PreviewRequestGuard& guard, QObject* parent)
        : QWebEnginePage(profile, parent), guard_(guard) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (isMainFrame && type != NavigationTypeTyped) return false;
        return PreviewRequestAllowed(url, guard_.workFolder());
    }

private:
    const PreviewRequestGuard& guard_;
};

// Keeps every widget of the view from taking drops, so that files dropped on the pane reach the
// window's intake. The view makes its drawing surface itself, which takes drops, and may make it
// again; each one is caught when it is polished, after it has set itself up.
class DropRefusal final : public QObject {
public:
    explicit DropRefusal(QWidget* view) : QObject(view) {
        view->setAcceptDrops(false);
        view->installEventFilter(this);
        Apply(view);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded) {
            Apply(static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    static void Apply(QWidget* view) {
        for (QWidget* child : view->findChildren<QWidget*>()) child->setAcceptDrops(false);
    }
};

void ApplyPreviewSettings(QWebEngineSettings& settings) {
    settings.setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings.setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings.setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings.setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings.setAttribute(QWebEngineSettings::AutoLoadImages, true);
    settings.setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings.setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings.setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings.setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings.setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings.setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings.setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings.setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
    settings.setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings.setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings.setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
}

}  // namespace

WebEnginePreviewHost::WebEnginePreviewHost() = default;

WebEnginePreviewHost::~WebEnginePreviewHost() { Destroy(); }

bool WebEnginePreviewHost::PreviewBuiltIn() const { return true; }

bool WebEnginePreviewHost::IsCreated() const { return !view_.isNull(); }

QWebEngineView* WebEnginePreviewHost::view() const { return view_.data(); }

bool WebEnginePreviewHost::MakeView(QWidget* parent, const QRect& area) {
    guard_ = std::make_unique<PreviewRequestGuard>();
    // A profile without a storage name is off the record: nothing of it reaches the disk.
    profile_ = std::make_unique<QWebEngineProfile>();
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile_->setSpellCheckEnabled(false);
    profile_->setUrlRequestInterceptor(guard_.get());
    QObject::connect(profile_.get(), &QWebEngineProfile::downloadRequested,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });

    auto* view = new QWebEngineView(parent);
    auto* page = new PreviewPage(profile_.get(), *guard_, view);
    ApplyPreviewSettings(*page->settings());
    view->setPage(page);
    new DropRefusal(view);
    view->setGeometry(area);
    view->show();
    view_ = view;
    return true;
}

void WebEnginePreviewHost::Move(const QRect& area) {
    if (view_) view_->setGeometry(area);
}

void WebEnginePreviewHost::ShowBlank() {
    if (!view_) return;
    guard_->SetWorkFolder({});
    view_->setUrl(QUrl(QStringLiteral("about:blank")));
}

void WebEnginePreviewHost::ShowFile(const std::filesystem::path& page,
                                    const std::filesystem::path& workFolder) {
    if (!view_ || page.empty()) return;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(page, error);
    if (error || !std::filesystem::is_regular_file(absolute, error)) return;
    guard_->SetWorkFolder(workFolder);
    view_->setUrl(QUrl::fromLocalFile(QString::fromStdString(absolute.string())));
}

void WebEnginePreviewHost::Destroy() {
    // The page goes with its view, and both before the profile they use.
    delete view_.data();
    view_.clear();
    profile_.reset();
    guard_.reset();
}

#else  // POSTREL_WITH_WEBENGINE

class PreviewRequestGuard {};

WebEnginePreviewHost::WebEnginePreviewHost() = default;

WebEnginePreviewHost::~WebEnginePreviewHost() = default;

bool WebEnginePreviewHost::PreviewBuiltIn() const { return false; }

bool WebEnginePreviewHost::IsCreated() const { return false; }

QWebEngineView* WebEnginePreviewHost::view() const { return nullptr; }

bool WebEnginePreviewHost::MakeView(QWidget*, const QRect&) {
    app::LogEvent("preview.create", "no view: built without Qt WebEngine");
    return false;
}

void WebEnginePreviewHost::Move(const QRect&) {}

void WebEnginePreviewHost::ShowBlank() {}

void WebEnginePreviewHost::ShowFile(const std::filesystem::path&, const std::filesystem::path&) {}

void WebEnginePreviewHost::Destroy() {}

#endif  // POSTREL_WITH_WEBENGINE

}  // namespace shell
