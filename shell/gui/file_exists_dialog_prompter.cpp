/*
 * Brings a worker's question to the window's thread and the answer back. Ask lists the request in
 * open_ and posts Show, which runs the modal dialog and answers. The list holds weak pointers, so
 * it does not keep a request alive.
 */
#include "shell/gui/file_exists_dialog_prompter.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

#include "platform/thread_handoff.h"
#include "shell/gui/file_exists_dialog.h"

namespace shell {

FileExistsDialogPrompter::FileExistsDialogPrompter(QWidget* owner)
    : QObject(owner), owner_(owner) {}

FileExistsDialogPrompter::~FileExistsDialogPrompter() { AnswerAllWithSkip(); }

void FileExistsDialogPrompter::Ask(std::shared_ptr<FileExistsRequest> request) {
    {
        std::lock_guard lock(mutex_);
        // Listed before it is posted, so AnswerAllWithSkip also reaches a request whose Show has
        // not run yet.
        open_.push_back(request);
    }
    platform::PostHandOff([this, request = std::move(request)] { Show(request); },
                          [this](auto queued) {
                              // Qt drops calls queued for an object that is destroyed, so Show
                              // does not start on a prompter that is gone.
                              QMetaObject::invokeMethod(this, std::move(queued),
                                                        Qt::QueuedConnection);
                          });
}

void FileExistsDialogPrompter::Show(const std::shared_ptr<FileExistsRequest>& request) {
    // Answered while on its way (the window closed meanwhile): nobody waits for the question.
    if (request->answered()) {
        Forget(request.get());
        return;
    }
    // The modal loop may outlive the dialog and this object when the window closes meanwhile;
    // any end without an answer counts as Skip.
    QPointer<FileExistsDialogPrompter> self(this);
    QPointer<FileExistsDialog> dialog =
        new FileExistsDialog(QString::fromStdString(request->output().string()), owner_);
    dialog->exec();
    OverwriteChoice choice = OverwriteChoice::Skip;
    // The dialog is a child of owner_ and may be deleted with it during exec(); the QPointer is
    // then null and choice stays Skip.
    if (dialog) {
        choice = dialog->choice();
        delete dialog;
    }
    // If this object is gone, its members must not be touched, so Forget is left out. Its
    // destructor may have answered already, in which case this Answer changes nothing.
    if (!self) {
        request->Answer(choice);
        return;
    }
    request->Answer(choice);
    Forget(request.get());
}

void FileExistsDialogPrompter::Forget(const FileExistsRequest* request) {
    std::lock_guard lock(mutex_);
    std::erase_if(open_, [request](const std::weak_ptr<FileExistsRequest>& open) {
        const auto held = open.lock();
        // Entries whose request no longer exists are cleared out along the way.
        return !held || held.get() == request;
    });
}

void FileExistsDialogPrompter::AnswerAllWithSkip() {
    std::vector<std::weak_ptr<FileExistsRequest>> open;
    {
        std::lock_guard lock(mutex_);
        // The list is taken out under the lock and answered after it, so mutex_ is not held while
        // Answer locks the request's own mutex.
        open.swap(open_);
    }
    for (const auto& weak : open)
        if (const auto request = weak.lock()) request->Answer(OverwriteChoice::Skip);
}

}  // namespace shell
