#pragma once

// The check-for-updates command of the main window: the version file is read on a worker
// thread; when the answer arrives, the time of the check is kept and the user is told there is
// nothing new, or is offered the update dialog. A check without an answer is told as a failure.

#include <QObject>

#include <functional>
#include <stop_token>

#include "offers/gui/offers_worker.h"
#include "offers/offers_settings.h"
#include "offers/update_check.h"

class QWidget;

namespace offers {

class UpdateCheckCommand : public QObject {
    Q_OBJECT
public:
    using Checker = std::function<UpdateCheckResult(std::stop_token)>;
    // What the user is shown for a result (by default ShowUpdateCheckAnswer).
    using Presenter = std::function<void(QWidget* window, const UpdateCheckResult&)>;

    // window: the main window, parent of the messages and dialogs (and of this command).
    explicit UpdateCheckCommand(QWidget* window, OffersSettings settings = ProgramOffersSettings(),
                                Checker checker = {}, Presenter presenter = {});

    // Starts a check unless one is running.
    void Run();
    bool running() const { return worker_->busy(); }

private:
    void Finish(const UpdateCheckResult& result);

    QWidget* window_;
    OffersSettings settings_;
    Checker checker_;
    Presenter presenter_;
    OffersWorker* worker_;
};

// The update dialog when the result offers an update; a warning that the check failed when the
// server gave no answer; else "No Updates Found".
void ShowUpdateCheckAnswer(QWidget* window, const UpdateCheckResult& result,
                           OffersSettings settings = ProgramOffersSettings());

}  // namespace offers
