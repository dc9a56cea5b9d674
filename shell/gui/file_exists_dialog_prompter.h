#pragma once

// The window's side of the batch run's file-exists question: each request is shown as a
// FileExistsDialog on this object's thread, and the dialog's answer goes back to the waiting
// worker. Requests still open when the prompter goes are answered with Skip, so no worker waits
// for a window that is gone.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <mutex>
#include <vector>

#include "shell/batch_ports.h"

namespace shell {

class FileExistsDialogPrompter : public QObject, public FileExistsPrompter {
    Q_OBJECT

public:
    explicit FileExistsDialogPrompter(QWidget* owner);
    ~FileExistsDialogPrompter() override;

    // Any thread.
    void Ask(std::shared_ptr<FileExistsRequest> request) override;

    // Answers every open request with Skip (also done by the destructor).
    void AnswerAllWithSkip();

private:
    void Show(const std::shared_ptr<FileExistsRequest>& request);
    void Forget(const FileExistsRequest* request);

    QPointer<QWidget> owner_;
    std::mutex mutex_;  // guards open_
    std::vector<std::weak_ptr<FileExistsRequest>> open_;
};

}  // namespace shell
