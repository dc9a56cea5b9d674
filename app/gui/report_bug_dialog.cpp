/*
 * Collects a bug report in a modal dialog, sends it from a worker thread and tells the user how it
 * went. The dialog does no sending: OnOK copies the fields into members and emits sendRequested,
 * and the slot in ShowReportBugDialog gathers the input, marks the dialog busy and starts the
 * worker. The result travels back as a queued call to the UI thread, which stores it and accepts
 * the dialog, ending Run. After that the worker is joined, and either a closing box is shown or,
 * for a declined crash offer, the dumps are deleted.
 */
#include "app/gui/report_bug_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#include "app/crash/crash_dumps.h"
#include "app/crash/crash_handlers.h"
#include "app/gui/qt_text.h"
#include "app/gui/ui_text_or.h"
#include "app/log/app_log.h"
#include "app/log/log_file.h"
#include "app/texts/ui_format.h"
#include "platform/thread_handoff.h"

namespace app {

namespace {

// The dialog's size in dialog units, a unit being a quarter of the font's average character
// width across and an eighth of its height down.
constexpr int kWidthUnits = 300;
// The constructor scales these by the font: at an average character width of 8 and a height of 16
// pixels, the dialog is 300 * 8 / 4 = 600 by 190 * 16 / 8 = 380 pixels.
constexpr int kHeightUnits = 190;

QString Title() { return UiTextOr("REPORTBUG_TITLE", QStringLiteral("Report a Bug")); }

// Sets the wait cursor for its lifetime.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy of this
    // object would restore twice, hence no copying.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void ShowModalMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                      const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

CReportBugDlg::CReportBugDlg(bool crashMode, bool dumpsFound, QWidget* parent)
    : QDialog(parent), crashMode_(crashMode), dumpsFound_(dumpsFound) {
    setObjectName(QStringLiteral("reportBugDialog"));
    setWindowTitle(Title());
    setModal(true);

    auto* intro = new QLabel(
        crashMode
            ? UiTextOr("REPORTBUG_INTRO_CRASH",
                       QStringLiteral("The program closed unexpectedly last time. Tell us "
                                      "what you were doing - it helps us fix it."))
            : UiTextOr("REPORTBUG_INTRO",
                       QStringLiteral("Describe the problem below and we will look into it.")),
        this);
    intro->setObjectName(QStringLiteral("intro"));
    intro->setWordWrap(true);
    auto* what = new QLabel(UiTextOr("REPORTBUG_WHAT", QStringLiteral("What happened:")), this);
    what->setObjectName(QStringLiteral("whatLabel"));
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("description"));
    // Tab moves on to the next field instead of typing a tab character into the description.
    description_->setTabChangesFocus(true);
    what->setBuddy(description_);

    auto* emailLabel =
        new QLabel(UiTextOr("REPORTBUG_EMAIL", QStringLiteral("Your e-mail:")), this);
    emailLabel->setObjectName(QStringLiteral("emailLabel"));
    emailBox_ = new QLineEdit(this);
    emailBox_->setObjectName(QStringLiteral("email"));
    emailLabel->setBuddy(emailBox_);

    diagnostics_ = new QCheckBox(
        dumpsFound
            ? UiTextOr("REPORTBUG_DIAG_DUMP",
                       QStringLiteral("Send diagnostic log and crash report (recommended)"))
            : UiTextOr("REPORTBUG_DIAG", QStringLiteral("Send diagnostic log (recommended)")),
        this);
    diagnostics_->setObjectName(QStringLiteral("sendDiagnostics"));
    diagnostics_->setChecked(true);

    auto* buttons = new QDialogButtonBox(this);
    send_ = buttons->addButton(UiTextOr("REPORTBUG_SEND", QStringLiteral("Send")),
                               QDialogButtonBox::AcceptRole);
    send_->setObjectName(QStringLiteral("send"));
    send_->setDefault(true);
    cancel_ = buttons->addButton(UiTextOr("IDCANCEL", QStringLiteral("Cancel")),
                                 QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("cancel"));
    // Send leads to OnOK and not to accept(), so the dialog stays open until the result of the
    // sending is known.
    connect(buttons, &QDialogButtonBox::accepted, this, &CReportBugDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &CReportBugDlg::Decline);

    auto* emailRow = new QHBoxLayout;
    emailRow->addWidget(emailLabel);
    emailRow->addWidget(emailBox_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(what);
    layout->addWidget(description_, 1);
    layout->addLayout(emailRow);
    layout->addWidget(diagnostics_);
    layout->addSpacing(QFontMetrics(font()).height());
    layout->addWidget(buttons);

    const QFontMetrics metrics(font());
    const int unitX = std::max(1, metrics.averageCharWidth());
    const int unitY = std::max(1, metrics.height());
    resize(kWidthUnits * unitX / 4, kHeightUnits * unitY / 8);
}

int CReportBugDlg::Run() { return exec(); }

// The fields are copied before the signal goes out, because its receiver reads them through
// note(), email() and sendDiagnostics().
void CReportBugDlg::OnOK() {
    if (busy_) return;
    note_ = description_->toPlainText();
    email_ = emailBox_->text();
    sendDiagnostics_ = diagnostics_->isChecked();
    emit sendRequested();
}

// Disabling the widgets does not stop Escape or the close box; reject(), Decline() and
// closeEvent() test busy_ for that.
void CReportBugDlg::SetBusy(bool busy) {
    busy_ = busy;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{description_, emailBox_, diagnostics_, send_, cancel_}) {
        widget->setEnabled(!busy);
    }
}

// Covers rejects that do not come through Decline(), such as one made by the program; these leave
// declinedByUser_ as it is.
void CReportBugDlg::reject() {
    if (!busy_) QDialog::reject();
}

void CReportBugDlg::Decline() {
    if (busy_) return;
    // Set before reject(), which ends Run; the flag is read once Run has returned.
    declinedByUser_ = true;
    reject();
}

void CReportBugDlg::keyPressEvent(QKeyEvent* event) {
    // QDialog's own Escape handling would call reject() directly, and the decline would not be
    // recorded as the user's.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Decline();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CReportBugDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Starts the user in the description, whatever the tab order would have chosen.
    description_->setFocus(Qt::OtherFocusReason);
}

void CReportBugDlg::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    // Only the window system's close (the close box) is the user's; a close by the program is not.
    if (event->spontaneous()) declinedByUser_ = true;
    QDialog::closeEvent(event);
}

ReportBugHooks ReportBugHooks::Default() {
    ReportBugHooks hooks;
    hooks.listDumps = &ListCrashDumps;
    hooks.deleteDumps = &DeleteCrashDumps;
    hooks.gather = &app::GatherReportInput;
    hooks.send = [](const app::ReportInput& input) { return app::SendReportAndDeleteDumps(input); };
    hooks.showMessage = &ShowModalMessage;
    hooks.logFile = &GetLogFilePath;
    return hooks;
}

QString ReportThanksText() {
    return UiTextOr("REPORTBUG_THANKS", QStringLiteral("Thank you! The report has been sent."));
}

// FormatUiText takes UTF-16 arguments, so the UTF-8 reason and path are converted through QString
// first.
QString ReportFailedText(const std::string& error, const std::filesystem::path& logFile) {
    const std::u16string reason = ToU16String(Utf8ToQString(error));
    const std::u16string path = ToU16String(Utf8ToQString(logFile.native()));
    return ToQString(FormatUiText("REPORTBUG_FAILED", {reason, path}));
}

void ShowReportBugDialog(QWidget* parent, bool crashMode) {
    ShowReportBugDialog(parent, crashMode, ReportBugHooks::Default());
}

void ShowReportBugDialog(QWidget* parent, bool crashMode, const ReportBugHooks& given) {
    // Starting from the defaults and overwriting just the members that are set means no hook is
    // empty when it is called below.
    ReportBugHooks hooks = ReportBugHooks::Default();
    if (given.listDumps) hooks.listDumps = given.listDumps;
    if (given.deleteDumps) hooks.deleteDumps = given.deleteDumps;
    if (given.gather) hooks.gather = given.gather;
    if (given.send) hooks.send = given.send;
    if (given.showMessage) hooks.showMessage = given.showMessage;
    if (given.logFile) hooks.logFile = given.logFile;

    const std::filesystem::path logFile = hooks.logFile();
    // Listed once, before the dialog opens: the same list picks the check box text, goes into the
    // report and decides whether a decline deletes anything.
    const std::vector<std::filesystem::path> dumps = hooks.listDumps();
    CReportBugDlg dialog(crashMode, !dumps.empty(), parent);

    // Stays empty unless a send was tried and finished, which is how the code after Run tells a
    // report from a decline.
    std::optional<app::ReportResult> outcome;
    std::optional<WaitCursor> waitCursor;
    std::thread worker;
    // Capturing the locals by reference works because the slot runs inside dialog.Run(), while all
    // of them are alive.
    QObject::connect(&dialog, &CReportBugDlg::sendRequested, &dialog, [&] {
        // Gathered before the fields are disabled and outside the worker, so the worker gets a
        // finished input of its own and reads no widget.
        app::ReportInput input =
            hooks.gather(dialog.sendDiagnostics(),
                         dialog.sendDiagnostics() ? dumps : std::vector<std::filesystem::path>{},
                         dialog.note().toStdString(), dialog.email().toStdString());
        dialog.SetBusy(true);
        waitCursor.emplace();
        CReportBugDlg* target = &dialog;  // outlives the worker: it is joined below
        // Runs on the UI thread in both cases: queued by the worker, or called directly when no
        // worker could be started. The outcome is stored before accept(), since accept() ends Run
        // and the code after it reads the outcome.
        auto finish = [&outcome, &waitCursor, target](app::ReportResult result) {
            outcome = std::move(result);
            waitCursor.reset();
            target->SetBusy(false);
            target->accept();
        };
        try {
            worker = std::thread([&hooks, finish, target, input = std::move(input)] {
                InstallThreadCrashHooks();
                app::ReportResult result;
                try {
                    result = hooks.send(input);
                } catch (const std::exception& error) {
                    // An exception leaving a thread's function would end the program, so it
                    // becomes a failed result with its text as the reason.
                    result = {false, error.what()};
                }
                // Back on the user-interface thread; the dialog waits for this call to close.
                platform::PostHandOff([finish, result = std::move(result)] { finish(result); },
                                      [target](auto queued) {
                                          // The queued connection makes the call run in the
                                          // dialog's thread, from the event loop that Run keeps
                                          // going.
                                          QMetaObject::invokeMethod(target, std::move(queued),
                                                                    Qt::QueuedConnection);
                                      });
            });
        } catch (const std::system_error& error) {
            // std::thread throws this when no thread can be started; the user then gets the
            // failure box in the same way as after a failed send.
            finish({false, error.what()});
        }
    });

    const int result = dialog.Run();
    // Destroying a joinable std::thread ends the program, and the worker uses hooks and the
    // dialog, so it must be done before these locals go. Without a send there is no thread to
    // join.
    if (worker.joinable()) worker.join();
    // Restores the normal cursor before a box opens, also when Run ended without finish() having
    // run.
    waitCursor.reset();

    if (outcome) {
        if (outcome->sent) {
            hooks.showMessage(parent, QMessageBox::Information, Title(), ReportThanksText());
        } else {
            hooks.showMessage(parent, QMessageBox::Warning, Title(),
                              ReportFailedText(outcome->error, logFile));
        }
        return;
    }
    // All four conditions guard the deletion: a crash-mode dialog cancelled by the user deletes
    // the listed dumps, while the same dialog rejected by the program leaves them for a later
    // offer.
    if (result != QDialog::Accepted && dialog.declinedByUser() && crashMode && !dumps.empty()) {
        hooks.deleteDumps();
    }
}

bool OfferCrashReport(QWidget* parent) {
    if (!HasCrashDump()) return false;
    WriteLogLine("crash.offer", "prev session ended with a dump");
    ShowReportBugDialog(parent, true);
    return true;
}

}  // namespace app
