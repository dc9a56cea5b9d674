/*
 * Lists file paths in a window and takes further ones from a hand-over server while the window is
 * open. Paths from both sources pass through take(), which gives them to the path taker if one is
 * set and otherwise lists them. The server's callback runs on another thread, so it touches the
 * window through calls posted to the UI thread. Closing and destruction both end in stopServing().
 */
#include "app/gui/main_window_plain.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/gui/guarded_application.h"
#include "app/gui/qt_text.h"

PlainMainWindow::PlainMainWindow(QWidget* parent) : QWidget(parent), list_(new QListWidget(this)) {
    setWindowTitle(UiText("APP_NAME"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(UiText("APP_NAME"), this));
    layout->addWidget(list_);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    resize(640, 420);
}

PlainMainWindow::~PlainMainWindow() { stopServing(); }

bool PlainMainWindow::initialise(const std::vector<std::filesystem::path>& files,
                                 const std::filesystem::path& handOverSocket,
                                 CrashOfferHook crashOffer, std::string& error) {
    // These paths go through take() at once, so a path taker set later would miss them.
    for (const std::filesystem::path& file : files) take(file, PathSource::CommandLine);
    bool serving = true;
    if (!handOverSocket.empty()) {
        // The server calls on its own thread; the path is listed on the UI thread, and not at
        // all once the window is gone.
        QPointer<PlainMainWindow> self(this);
        server_ = platform::HandOverServer::Start(
            handOverSocket,
            [self](const std::filesystem::path& path) {
                PostToUiThread([self, path] {
                    // Checked inside the posted call, because the window can be destroyed between
                    // the posting and the running of it.
                    if (self == nullptr) return;
                    self->take(path, PathSource::HandOver);
                    emit self->fileHandedOver(QFile::decodeName(path.c_str()));
                });
            },
            error);
        serving = server_ != nullptr;
    }
    // Posted, so that the offer's dialog opens over the shown window once its loop runs.
    if (crashOffer) QTimer::singleShot(0, this, [this, crashOffer] { crashOffer(this); });
    return serving;
}

void PlainMainWindow::addFiles(const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& file : files) addFile(file);
}

void PlainMainWindow::addFile(const std::filesystem::path& file) {
    list_->addItem(QFile::decodeName(file.c_str()));
}

void PlainMainWindow::take(const std::filesystem::path& path, PathSource source) {
    if (pathTaker_) {
        pathTaker_(path, source);
    } else {
        addFile(path);
    }
}

QStringList PlainMainWindow::listedFiles() const {
    QStringList files;
    for (int row = 0; row < list_->count(); ++row) files << list_->item(row)->text();
    return files;
}

void PlainMainWindow::closeEvent(QCloseEvent* event) {
    // Stops the server at the close, since a closed window object may live on for a while.
    stopServing();
    event->accept();
}

// Can be called repeatedly: the first call empties server_, so the destructor finds nothing to
// stop after a close.
void PlainMainWindow::stopServing() {
    if (server_) server_->Stop();
    server_.reset();
}
