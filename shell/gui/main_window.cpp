#include "shell/gui/main_window.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/gui/guarded_application.h"
#include "app/gui/qt_text.h"
#include "app/gui/report_bug_dialog.h"
#include "app/settings/settings_load_save.h"
#include "app/settings/settings_record.h"
#include "app/settings/settings_store_instance.h"
#include "app/texts/locale_manager.h"
#include "offers/gui/offers_worker.h"
#include "offers/gui/promo_dialog.h"
#include "offers/promo_loader.h"
#include "platform/hand_over.h"
#include "shell/batch_runner.h"
#include "shell/gui/drop_handler.h"
#include "shell/gui/file_exists_dialog_prompter.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "shell/gui/wait_window.h"
#include "shell/preview/current_message_preview.h"
#include "shell/preview/preview_creation.h"
#include "shell/preview/web_engine_preview_host.h"

namespace shell {

MainWindowOptions::MainWindowOptions() = default;
MainWindowOptions::~MainWindowOptions() = default;
MainWindowOptions::MainWindowOptions(MainWindowOptions&&) noexcept = default;
MainWindowOptions& MainWindowOptions::operator=(MainWindowOptions&&) noexcept = default;

CGendrakeDlg::CGendrakeDlg(MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      options_(std::move(options)),
      texts_(options_.texts != nullptr ? *options_.texts : app::GetLocaleManager()),
      settings_(options_.settings != nullptr ? *options_.settings : app::GetSettings()),
      store_(options_.store != nullptr ? *options_.store : app::GetSettingsStore()) {
    if (!options_.previewHost) options_.previewHost = std::make_unique<WebEnginePreviewHost>();
    if (!options_.pages) options_.pages = std::make_unique<EnginePreviewPageBuilder>();
    if (!options_.converter) options_.converter = std::make_unique<EngineMailConverter>();
    if (!options_.saveSettings) options_.saveSettings = [] { app::SaveSettings(); };
    if (!options_.bugReport) {
        options_.bugReport = [](QWidget* owner, int mode) {
            app::ShowReportBugDialog(owner, mode == 1);
        };
    }

    BuildActions();
    BuildControls();
    BuildMenus();
    BuildShortcuts();

    intake_ = std::make_unique<FileIntake>(
        FolderScansOptions{options_.scanWaitPerFile, app::PostToUiThread},
        FileIntakeHooks{[this](const std::vector<std::filesystem::path>& files, IntakeRoute route) {
                            AddListedFiles(files, route);
                        },
                        [this](size_t running) {
                            if (closed_) return;
                            if (running > 0) {
                                wait_->show();
                            } else {
                                wait_->hide();
                            }
                        }});
    MakeBatchRunner();
    MakePreview();

    DropHandler::Install(this, [this](const std::vector<std::filesystem::path>& paths) {
        intake_->AddDropped(paths);
    });

    app::LoadMainWindowSettings(settings_, store_, app::ToU16String(OverwriteDirText()));
    ConnectSignals();
    ApplyUiTexts();
    ShowDetails();
    layoutReady_ = true;
    resize(1000, 700);
    Relayout();
    SetTabOrder();
}

CGendrakeDlg::~CGendrakeDlg() {
    StopWorkers();
    // The preview's files go before the host that shows them.
    preview_.reset();
    if (options_.previewHost) options_.previewHost->Destroy();
}

bool CGendrakeDlg::initialise(const std::vector<std::filesystem::path>& files,
                              const std::filesystem::path& handOverSocket, std::string& error) {
    for (const std::filesystem::path& file : files) {
        intake_->AddPath(file, IntakeRoute::CommandLine);
    }
    bool serving = true;
    if (!handOverSocket.empty()) {
        // The server calls on its own thread; the path goes to the intake on the UI thread, and
        // nowhere once the window is gone.
        QPointer<CGendrakeDlg> self(this);
        server_ = platform::HandOverServer::Start(
            handOverSocket,
            [self](const std::filesystem::path& path) {
                app::PostToUiThread([self, path] {
                    if (self == nullptr || self->closed_) return;
                    self->intake_->AddPath(path, IntakeRoute::HandOver);
                    emit self->fileHandedOver(QFile::decodeName(path.c_str()));
                });
            },
            error);
        serving = server_ != nullptr;
    }
    // After the window shows: the preview and the tab order, then the crash offer.
    QTimer::singleShot(0, this, [this] {
        CreatePreview();
        SetTabOrder();
    });
    // Posted, so that the offer's dialog opens over the shown window once its loop runs.
    if (options_.crashOffer) {
        QTimer::singleShot(0, this, [this] {
            if (!closed_) options_.crashOffer(this);
        });
    }
    if (options_.loadPromotions) {
        promoWorker_ = new offers::OffersWorker(this);
        offers::StartLoadPromotions(*promoWorker_, [this](offers::PromoLoadResult result) {
            if (result.status != offers::PromoLoadResult::Status::Ready) return;
            promoOffer_ = std::make_unique<offers::PromoOffer>(std::move(result.offer));
            promotion_->setText(Text("TODAYS_OFFER"));
            Relayout();
        });
    }
    return serving;
}

void CGendrakeDlg::ShowMessage(MessageKind kind, const QString& caption, const QString& text) {
    if (options_.message) {
        options_.message(kind, caption, text);
        return;
    }
    // Not modal to the caller: the run's summary and the preview's warning never hold up the
    // event loop.
    auto* box =
        new QMessageBox(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Warning,
                        caption, text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void CGendrakeDlg::StopWorkers() {
    // A pending question is answered Skip, the run stops and is waited for; so are the folder
    // scans, the list's summary reads and the hand-over server.
    // The stop comes first, so that the worker, once its question is answered, converts nothing
    // more.
    if (runner_) runner_->Stop();
    if (prompter_) prompter_->AnswerAllWithSkip();
    if (runner_) runner_->Shutdown();
    if (intake_) intake_->StopScans();
    if (server_) server_->Stop();
    server_.reset();
    if (list_) list_->model().StopSummaryWorker();
}

void CGendrakeDlg::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        StopWorkers();
        // A question or dialog still open (a close by signal can come while one is) ends too,
        // so that nothing holds the program up once the window is gone.
        for (QDialog* dialog : findChildren<QDialog*>()) {
            if (dialog->isVisible()) dialog->reject();
        }
        wait_->hide();
        if (preview_) preview_->Close();
        // The program writes the settings file once, as it ends after the window closed.
        StoreWindowSettings();
    }
    event->accept();
}

}  // namespace shell
