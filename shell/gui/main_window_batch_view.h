#pragma once

// The main window as the batch run sees it: every call of the run, from whatever thread, is
// queued onto this object's thread (the window's) and carried out there by the sinks the window
// gives. Nothing here blocks the caller.

#include <QObject>

#include <functional>

#include "shell/batch_ports.h"

namespace shell {

struct BatchViewSinks {
    std::function<void(const QString& text)> statusText;
    std::function<void(bool visible)> progressVisible;
    std::function<void(int maximum)> progressRange;
    std::function<void(int position)> progressPosition;
    // The first row of the path, compared exactly.
    std::function<void(const std::filesystem::path& path, bool ok, const QString& text)> rowStatus;
    std::function<void(bool running)> runningState;
    std::function<void(MessageKind kind, const QString& caption, const QString& text)> message;
};

class QueuedBatchView : public QObject, public BatchView {
    Q_OBJECT
public:
    QueuedBatchView(BatchViewSinks sinks, QObject* parent);

    void SetStatusText(std::u16string text) override;
    void SetProgressVisible(bool visible) override;
    void SetProgressRange(int maximum) override;
    void SetProgressPosition(int position) override;
    void SetRowStatus(std::filesystem::path path, bool ok, std::u16string text) override;
    void SetRunningState(bool running) override;
    void ShowMessage(MessageKind kind, std::u16string caption, std::u16string text) override;

private:
    void Queue(std::function<void()> call);

    BatchViewSinks sinks_;
};

}  // namespace shell
