#pragma once

// The bug-report dialog (CReportBugDlg) and the report flow around it: sending on a worker thread,
// the boxes that end a report, and the offer of a report after a crash.

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/report/report_contents.h"
#include "app/report/report_upload.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace app {

// The bug-report dialog: a description, an e-mail address and the choice to send the log (and
// the crash dumps, when there are any). In crash mode, opened by itself after a crash, its
// introduction says so.
class CReportBugDlg : public QDialog {
    Q_OBJECT

public:
    CReportBugDlg(bool crashMode, bool dumpsFound, QWidget* parent = nullptr);

    // Runs the dialog modally: QDialog::Accepted after Send, else QDialog::Rejected.
    int Run();

    // What the user entered, read when Send was pressed.
    const QString& note() const { return note_; }
    const QString& email() const { return email_; }
    bool sendDiagnostics() const { return sendDiagnostics_; }
    bool crashMode() const { return crashMode_; }
    bool dumpsFound() const { return dumpsFound_; }

    // While busy, the fields and buttons are off and the dialog cannot be closed.
    void SetBusy(bool busy);
    bool busy() const { return busy_; }

    // The user himself declined: Cancel, Escape or the dialog's close box. A reject by the
    // program (the window closing at a logout or SIGTERM while the dialog is open) is none.
    bool declinedByUser() const { return declinedByUser_; }

    void reject() override;

signals:
    // Send was pressed; the texts have been read. Without a receiver nothing closes the dialog:
    // Run connects it to accept().
    void sendRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnOK();
    void Decline();

    const bool crashMode_;
    const bool dumpsFound_;
    bool busy_ = false;
    bool declinedByUser_ = false;
    QString note_;
    QString email_;
    bool sendDiagnostics_ = true;
    QPlainTextEdit* description_ = nullptr;
    QLineEdit* emailBox_ = nullptr;
    QCheckBox* diagnostics_ = nullptr;
    QPushButton* send_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// What the report flow does outside the dialog; tests replace parts of it. A member left empty
// does what the program's own does.
struct ReportBugHooks {
    std::function<std::vector<std::filesystem::path>()> listDumps;
    std::function<void()> deleteDumps;
    // Gathers the input on the user-interface thread (the computer id uses the settings).
    std::function<app::ReportInput(bool sendDiagnostics, std::vector<std::filesystem::path> dumps,
                                   std::string note, std::string email)>
        gather;
    // Sends the report on a worker thread and deletes the dumps when it went through.
    std::function<app::ReportResult(const app::ReportInput&)> send;
    // Shows the thanks or the failure box.
    std::function<void(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                       const QString& text)>
        showMessage;
    // The log file the failure box names.
    std::function<std::filesystem::path()> logFile;

    // The program's own: the dumps of the log folder, the maker's endpoint, modal boxes.
    static ReportBugHooks Default();
};

// Runs the dialog and what follows it: on Send the report goes out on a worker thread under the
// wait cursor (the dialog stays open, its fields off), then the thanks box (the dumps deleted)
// or the failure box with the reason and the log file's path (the dumps kept). The user's own
// decline of a crash-mode dialog that offered dumps deletes them; a decline from the menu, and a
// dialog ended by the program, keep them.
void ShowReportBugDialog(QWidget* parent, bool crashMode);
void ShowReportBugDialog(QWidget* parent, bool crashMode, const ReportBugHooks& hooks);

// The crash offer at start: when a dump is there, logs "crash.offer" and opens the dialog in
// crash mode. False when there was no dump.
bool OfferCrashReport(QWidget* parent);

// The texts of the boxes that end a report.
QString ReportThanksText();
QString ReportFailedText(const std::string& error, const std::filesystem::path& logFile);

}  // namespace app
