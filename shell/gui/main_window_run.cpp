// The main window's batch run: the runner and the view it reports to, Start and Stop, and the
// run state the controls follow.

#include <QComboBox>
#include <QProgressBar>

#include "app/gui/qt_text.h"
#include "shell/batch_job.h"
#include "shell/batch_runner.h"
#include "shell/gui/file_exists_dialog_prompter.h"
#include "shell/gui/main_window.h"
#include "shell/gui/main_window_batch_view.h"
#include "shell/gui/main_window_status_line.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "shell/output_naming.h"
#include "ui/controls/switch.h"
#include "ui/convert_page/convert_page.h"

namespace shell {

void CGendrakeDlg::MakeBatchRunner() {
    prompter_ = new FileExistsDialogPrompter(this);
    batchView_ = new QueuedBatchView(
        {[this](const QString& text) { status_->SetFullText(text); },
         [this](bool visible) { progress_->setVisible(visible); },
         [this](int maximum) { progress_->setRange(0, std::max(maximum, 0)); },
         [this](int position) { progress_->setValue(position); },
         [this](const std::filesystem::path& path, bool ok, const QString& text) {
             list_->model().SetRowStatus(path, ok ? RowStatus::Ok : RowStatus::Failed, text);
         },
         [this](bool running) { SetRunning(running); },
         [this](MessageKind kind, const QString& caption, const QString& text) {
             // The end of a run the close waited for tells a window that is gone nothing.
             if (!closed_) ShowMessage(kind, caption, text);
         }},
        this);
    runner_ = std::make_unique<BatchRunner>(*batchView_, *prompter_, *options_.converter);
}

void CGendrakeDlg::StartOrStop() {
    if (runner_->running()) {
        runner_->Stop();
        return;
    }
    const std::u16string overwrite = app::ToU16String(OverwriteDirText());
    const Destination destination =
        Destination::FromText(app::ToU16String(destination_->currentText()), overwrite);
    // The page's controls are read into the record, so the run works on what they show.
    convertPage_->ApplyMailOptions();
    std::vector<std::filesystem::path> files = list_->model().Paths();
    BatchJob job = BatchJob::FromSettings(settings_, std::move(files), destination,
                                          keepStructure_->isChecked());
    runner_->Start(std::move(job), [this] { SaveWindowSettings(); });
}

void CGendrakeDlg::SetRunning(bool running) {
    running_ = running;
    if (!running) progress_->hide();
    UpdateStartButton();
    UpdateButtons();
    emit runStateChanged(running);
}

bool CGendrakeDlg::running() const { return runner_ && runner_->running(); }

bool CGendrakeDlg::workersActive() const {
    return (runner_ && runner_->workerActive()) || (intake_ && intake_->ScansRunning() > 0);
}

}  // namespace shell
