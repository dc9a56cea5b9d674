#include "shell/gui/main_window_batch_view.h"

#include "app/gui/qt_text.h"
#include "platform/thread_handoff.h"

namespace shell {

QueuedBatchView::QueuedBatchView(BatchViewSinks sinks, QObject* parent)
    : QObject(parent), sinks_(std::move(sinks)) {}

void QueuedBatchView::Queue(std::function<void()> call) {
    // Queued even on the window's own thread, so that the run's calls keep their order.
    platform::PostHandOff(std::move(call), [this](auto queued) {
        QMetaObject::invokeMethod(this, std::move(queued), Qt::QueuedConnection);
    });
}

void QueuedBatchView::SetStatusText(std::u16string text) {
    Queue([this, text = app::ToQString(text)] {
        if (sinks_.statusText) sinks_.statusText(text);
    });
}

void QueuedBatchView::SetProgressVisible(bool visible) {
    Queue([this, visible] {
        if (sinks_.progressVisible) sinks_.progressVisible(visible);
    });
}

void QueuedBatchView::SetProgressRange(int maximum) {
    Queue([this, maximum] {
        if (sinks_.progressRange) sinks_.progressRange(maximum);
    });
}

void QueuedBatchView::SetProgressPosition(int position) {
    Queue([this, position] {
        if (sinks_.progressPosition) sinks_.progressPosition(position);
    });
}

void QueuedBatchView::SetRowStatus(std::filesystem::path path, bool ok, std::u16string text) {
    Queue([this, path = std::move(path), ok, text = app::ToQString(text)] {
        if (sinks_.rowStatus) sinks_.rowStatus(path, ok, text);
    });
}

void QueuedBatchView::SetRunningState(bool running) {
    Queue([this, running] {
        if (sinks_.runningState) sinks_.runningState(running);
    });
}

void QueuedBatchView::ShowMessage(MessageKind kind, std::u16string caption, std::u16string text) {
    Queue([this, kind, caption = app::ToQString(caption), text = app::ToQString(text)] {
        if (sinks_.message) sinks_.message(kind, caption, text);
    });
}

}  // namespace shell
