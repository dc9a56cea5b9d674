#include "offers/gui/update_command.h"

#include <QMessageBox>
#include <QWidget>

#include "app/texts/locale_manager.h"
#include "offers/gui/update_dialog.h"

namespace offers {

UpdateCheckCommand::UpdateCheckCommand(QWidget* window, OffersSettings settings, Checker checker,
                                       Presenter presenter)
    : QObject(window),
      window_(window),
      settings_(settings),
      checker_(std::move(checker)),
      presenter_(std::move(presenter)),
      worker_(new OffersWorker(this)) {
    if (!checker_) {
        checker_ = [](std::stop_token stop) {
            platform::HttpOptions options = VersionRequestOptions();
            options.stop = stop;
            return CheckForUpdate(options);
        };
    }
    if (!presenter_) {
        presenter_ = [settings](QWidget* window, const UpdateCheckResult& result) {
            ShowUpdateCheckAnswer(window, result, settings);
        };
    }
}

void UpdateCheckCommand::Run() {
    worker_->Start<UpdateCheckResult>(checker_,
                                      [this](UpdateCheckResult result) { Finish(result); });
}

void UpdateCheckCommand::Finish(const UpdateCheckResult& result) {
    if (result.answered() && settings_.record != nullptr) {
        settings_.record->lastUpdate = NowSeconds();
        settings_.Save();
    }
    presenter_(window_, result);
}

void ShowUpdateCheckAnswer(QWidget* window, const UpdateCheckResult& result,
                           OffersSettings settings) {
    if (result.offersUpdate()) {
        ShowUpdateDialog(window, result, settings);
        return;
    }
    const QString caption = QString::fromStdU16String(app::GetText("UPDATE"));
    // Without an answer nothing is known about updates: that is a failure, not "none found".
    if (!result.answered()) {
        QMessageBox::warning(window, caption,
                             QString::fromStdU16String(app::GetText("UPDATE_CHECK_FAILED")));
        return;
    }
    QMessageBox::information(window, caption, QString::fromStdU16String(app::GetText("NOUPDATES")));
}

}  // namespace offers
