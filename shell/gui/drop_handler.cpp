/*
 * Filters a window's drag events and gives the dropped paths to the taker in a single call. The
 * check made during the drag and the reading of the drop both go through LocalPathsOf, so they
 * agree on what counts as a local file. A mixed drag is accepted as soon as one of its items
 * qualifies.
 */
#include "shell/gui/drop_handler.h"

#include <QByteArray>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <string>

namespace shell {

std::vector<std::filesystem::path> LocalPathsOf(const QList<QUrl>& urls) {
    std::vector<std::filesystem::path> paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        // The encoded path keeps bytes that are no UTF-8; toLocalFile would replace them.
        const QByteArray bytes =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (bytes.isEmpty()) continue;
        paths.emplace_back(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    return paths;
}

namespace {

bool CarriesLocalFiles(const QMimeData* data) {
    return data != nullptr && data->hasUrls() && !LocalPathsOf(data->urls()).empty();
}

}  // namespace

DropHandler* DropHandler::Install(QWidget* window, Taker taker) {
    return new DropHandler(window, std::move(taker));
}

DropHandler::DropHandler(QWidget* window, Taker taker) : QObject(window), taker_(std::move(taker)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool DropHandler::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both kinds.
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (CarriesLocalFiles(drag->mimeData())) {
                drag->acceptProposedAction();
            } else {
                drag->ignore();
            }
            // Returning true ends the event here: the window's own drag handlers do not see it.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QMimeData* data = drop->mimeData();
            std::vector<std::filesystem::path> paths;
            if (data != nullptr && data->hasUrls()) paths = LocalPathsOf(data->urls());
            if (paths.empty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // Calling an empty std::function would throw std::bad_function_call.
            if (taker_) taker_(paths);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace shell
