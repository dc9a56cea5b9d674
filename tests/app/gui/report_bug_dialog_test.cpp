/*
 * Drives the bug report dialog, and the flow that opens it, the way a user would, and checks what
 * the flow did through fake hooks. ShowReportBugDialog blocks in the dialog's own event loop, so a
 * test first plants a timer with WhenDialogShows and then makes the call; the timer finds the
 * visible dialog and clicks or closes it. Recorder supplies the hooks: it answers the send as the
 * test sets it and notes sends, deletions and messages. The assertions run after the call returns,
 * when the record is complete.
 */
#include "app/gui/report_bug_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/gui/gui_test_support.h"

namespace {

using Paths = std::vector<std::filesystem::path>;

// Looks a widget up by its object name among the descendants of the parent, so renaming an object
// in the dialog breaks these tests. EXPECT_NE does not end the test: the missing name is reported,
// and the null pointer is still returned to the caller.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The dialog once it shows, from inside its own event loop.
void WhenDialogShows(std::function<void(app::CReportBugDlg&)> act) {
    // The timer has no parent and outlives this function, because the dialog opens only after the
    // caller has gone on to ShowReportBugDialog. It frees itself once it has found the dialog.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<app::CReportBugDlg*>(widget);
            if (dialog != nullptr && dialog->isVisible()) {
                // Stopped before acting, so that an action which runs events cannot be started a
                // second time by the next tick. Deletion is deferred because the timer is still
                // emitting the signal and owns the running lambda.
                timer->stop();
                timer->deleteLater();
                act(*dialog);
                return;
            }
        }
    });
    timer->start();
}

// One call of the showMessage hook, kept so that a test can compare icon, title and text
// afterwards.
struct Message {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Hooks that record what the flow does, with a send that answers as told.
struct Recorder {
    // Paths that serve only as values to pass along: the hooks here list and count them but touch
    // no file.
    Paths dumps = {"/state/crash-20270106-000000.dmp", "/state/crash-20270105-140309.dmp"};
    // A failed send is the default; a test of the success path replaces the answer before it opens
    // the dialog.
    app::ReportResult answer{false, "HTTP 500"};
    // Atomic because the send polls it on another thread while the UI thread sets it. A send on
    // the UI thread would block the very timer that releases it.
    std::atomic<bool> release{true};  // the send waits until it is set
    int deletes = 0;
    int sends = 0;
    // The input as the send received it, copied before the wait, so it is there whatever the
    // answer turns out to be.
    app::ReportInput sent;
    std::vector<Message> messages;
    bool waitCursorWhileSending = false;
    bool busyWhileSending = false;

    // The hooks capture this recorder by pointer, so it has to outlive the dialog run they are
    // passed to.
    app::ReportBugHooks Hooks() {
        app::ReportBugHooks hooks;
        hooks.listDumps = [this] { return dumps; };
        hooks.deleteDumps = [this] { ++deletes; };
        // Copies its four arguments into the input and adds nothing, so what the send records is
        // exactly what the flow handed over.
        hooks.gather = [](bool diagnostics, Paths handed, std::string note, std::string email) {
            app::ReportInput input;
            input.sendDiagnostics = diagnostics;
            input.dumps = std::move(handed);
            input.note = std::move(note);
            input.email = std::move(email);
            return input;
        };
        hooks.send = [this](const app::ReportInput& input) {
            ++sends;
            sent = input;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return answer;
        };
        // Recording in place of a real message box keeps the run from stopping at a modal box that
        // nobody closes.
        hooks.showMessage = [this](QWidget*, QMessageBox::Icon icon, const QString& title,
                                   const QString& text) {
            messages.push_back({icon, title, text});
        };
        hooks.logFile = [] {
            return std::filesystem::path("/home/u/.local/state/corvalent/corvalent.log");
        };
        return hooks;
    }
};

// Makes sure the QApplication exists before a test body creates a widget, which Qt requires.
class ReportBugDialog : public testing::Test {
protected:
    ReportBugDialog() { TestApplication(); }
};

TEST_F(ReportBugDialog, ShowsItsFieldsInBothModes) {
    // The two flags act independently: crashMode picks the intro, dumpsFound picks the check box
    // text.
    struct Case {
        bool crashMode;
        bool dumpsFound;
        QString intro;
        QString diagnostics;
    };
    const QString menuIntro = "Describe the problem below and we will look into it.";
    const QString crashIntro =
        "The program closed unexpectedly last time. Tell us what you were doing - it helps us "
        "fix it.";
    for (const Case& c : std::vector<Case>{
             {false, false, menuIntro, "Send diagnostic log (recommended)"},
             {false, true, menuIntro, "Send diagnostic log and crash report (recommended)"},
             {true, true, crashIntro, "Send diagnostic log and crash report (recommended)"},
             {true, false, crashIntro, "Send diagnostic log (recommended)"},
         }) {
        app::CReportBugDlg dialog(c.crashMode, c.dumpsFound);
        EXPECT_EQ(dialog.windowTitle(), "Report a Bug");
        EXPECT_EQ(Child<QLabel>(dialog, "intro")->text(), c.intro);
        EXPECT_EQ(Child<QLabel>(dialog, "whatLabel")->text(), "What happened:");
        EXPECT_EQ(Child<QLabel>(dialog, "emailLabel")->text(), "Your e-mail:");
        QCheckBox* diagnostics = Child<QCheckBox>(dialog, "sendDiagnostics");
        EXPECT_EQ(diagnostics->text(), c.diagnostics);
        EXPECT_TRUE(diagnostics->isChecked());
        QPushButton* send = Child<QPushButton>(dialog, "send");
        EXPECT_EQ(send->text(), "Send");
        EXPECT_TRUE(send->isDefault());
        EXPECT_EQ(Child<QPushButton>(dialog, "cancel")->text(), "Cancel");
        QPlainTextEdit* description = Child<QPlainTextEdit>(dialog, "description");
        EXPECT_TRUE(description->toPlainText().isEmpty());
        EXPECT_TRUE(Child<QLineEdit>(dialog, "email")->text().isEmpty());
        // About 300 x 190 dialog units.
        EXPECT_GT(dialog.width(), 300);
        EXPECT_GT(dialog.height(), 200);

        // Focus is given only to a shown, active window and arrives through events, hence the wait
        // instead of a direct check.
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(ProcessEventsUntil([&] { return description->hasFocus(); }));

        // Send reads the fields; Return in the description is a line break, not Send.
        int requests = 0;
        QObject::connect(&dialog, &app::CReportBugDlg::sendRequested, [&] { ++requests; });
        // The two escaped bytes are one accented letter in UTF-8, so the comparison below also
        // catches a note that loses its encoding or its line break.
        description->setPlainText("line one\nline \xc3\xa9");
        Child<QLineEdit>(dialog, "email")->setText("user@example.org");
        diagnostics->setChecked(false);
        send->click();
        EXPECT_EQ(requests, 1);
        EXPECT_EQ(dialog.note(), QString::fromUtf8("line one\nline \xc3\xa9"));
        EXPECT_EQ(dialog.email(), "user@example.org");
        EXPECT_FALSE(dialog.sendDiagnostics());
    }
}

TEST_F(ReportBugDialog, AFailedSendShowsTheReasonAndTheLogFileAndKeepsTheDumps) {
    Recorder recorder;
    // Holds the send back, so that the state of the dialog during sending can be observed for as
    // long as needed.
    recorder.release = false;
    WhenDialogShows([&recorder](app::CReportBugDlg& dialog) {
        Child<QPlainTextEdit>(dialog, "description")->setPlainText("It closed.");
        Child<QLineEdit>(dialog, "email")->setText("user@example.org");
        Child<QPushButton>(dialog, "send")->click();
        // While the worker sends, the dialog waits under the wait cursor and cannot be closed.
        QTimer::singleShot(50, &dialog, [&recorder, &dialog] {
            // An override cursor is application-wide, so it is read from QGuiApplication and not
            // from the dialog.
            recorder.waitCursorWhileSending =
                QGuiApplication::overrideCursor() != nullptr &&
                QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            // Tries to close the dialog in mid-send. The next statement then expects it to be
            // still visible and busy, with Send disabled.
            dialog.reject();
            recorder.busyWhileSending = dialog.isVisible() && dialog.busy() &&
                                        !Child<QPushButton>(dialog, "send")->isEnabled();
            // Comes last: once released, the send can finish and the dialog can close, and the
            // observations above would no longer describe the sending state.
            recorder.release = true;
        });
    });
    app::ShowReportBugDialog(nullptr, true, recorder.Hooks());

    EXPECT_EQ(recorder.sends, 1);
    EXPECT_TRUE(recorder.sent.sendDiagnostics);
    // The listed dumps went from listDumps through gather to the send, in the same order.
    EXPECT_EQ(recorder.sent.dumps, recorder.dumps);
    EXPECT_EQ(recorder.sent.note, "It closed.");
    EXPECT_EQ(recorder.sent.email, "user@example.org");
    EXPECT_TRUE(recorder.waitCursorWhileSending);
    EXPECT_TRUE(recorder.busyWhileSending);
    // The wait cursor has to be taken off again after a failure too, or it would stay over the
    // whole application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // ASSERT ends the test here if the count is wrong, so the indexing below stays in range.
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(recorder.messages[0].title, "Report a Bug");
    EXPECT_EQ(recorder.messages[0].text,
              "Could not send the report (HTTP 500).\n\nYou can attach this file to an email to "
              "support@corvalent.com manually:\n/home/u/.local/state/corvalent/corvalent.log");
    EXPECT_EQ(recorder.deletes, 0);
}

TEST_F(ReportBugDialog, ASentReportThanksTheUser) {
    Recorder recorder;
    recorder.answer = {true, ""};
    WhenDialogShows([](app::CReportBugDlg& dialog) {
        Child<QCheckBox>(dialog, "sendDiagnostics")->setChecked(false);
        Child<QPushButton>(dialog, "send")->click();
    });
    app::ShowReportBugDialog(nullptr, false, recorder.Hooks());
    EXPECT_EQ(recorder.sends, 1);
    EXPECT_FALSE(recorder.sent.sendDiagnostics);
    // The recorder lists two dumps, yet gather was handed none in this run, where the box is
    // unchecked.
    EXPECT_TRUE(recorder.sent.dumps.empty());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].icon, QMessageBox::Information);
    EXPECT_EQ(recorder.messages[0].text, "Thank you! The report has been sent.");
    // The send itself deletes the dumps once the server took them.
    EXPECT_EQ(recorder.deletes, 0);
}

TEST_F(ReportBugDialog, OnlyADeclinedCrashOfferDeletesTheDumps) {
    struct Case {
        bool crashMode;
        bool withDumps;
        int deletes;
    };
    // Only crash mode with dumps present calls the delete hook, once. From the menu the waiting
    // dumps stay, and with an empty list the hook is not called.
    for (const Case& c : std::vector<Case>{{true, true, 1}, {false, true, 0}, {true, false, 0}}) {
        Recorder recorder;
        if (!c.withDumps) recorder.dumps.clear();
        WhenDialogShows(
            [](app::CReportBugDlg& dialog) { Child<QPushButton>(dialog, "cancel")->click(); });
        app::ShowReportBugDialog(nullptr, c.crashMode, recorder.Hooks());
        EXPECT_EQ(recorder.deletes, c.deletes) << c.crashMode << c.withDumps;
        EXPECT_EQ(recorder.sends, 0);
        EXPECT_TRUE(recorder.messages.empty());
    }
}

// Only the user's own decline deletes the waiting dumps: the program ending the dialog (its
// window closing at a logout or a SIGTERM rejects open dialogs) keeps them for the next start.
TEST_F(ReportBugDialog, TheCrashOffersDumpsGoOnlyWithTheUsersOwnDecline) {
    struct Case {
        // Names the case in a failure message, as the function beside it cannot be printed.
        const char* how;
        std::function<void(app::CReportBugDlg&)> end;
        int deletes;
    };
    const std::vector<Case> cases = {
        {"Cancel", [](app::CReportBugDlg& d) { Child<QPushButton>(d, "cancel")->click(); }, 1},
        {"Escape", [](app::CReportBugDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 1},
        {"rejected by the program", [](app::CReportBugDlg& d) { d.reject(); }, 0},
        {"closed by the program", [](app::CReportBugDlg& d) { d.close(); }, 0},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        WhenDialogShows(c.end);
        // Found without the app prefix by argument-dependent lookup, through the type of the
        // hooks.
        ShowReportBugDialog(nullptr, true, recorder.Hooks());
        EXPECT_EQ(recorder.deletes, c.deletes) << c.how;
        EXPECT_EQ(recorder.sends, 0) << c.how;
    }
}

// Percent sequences in the reason and in the path must come out as they went in, which fails if
// either is ever used as part of a format string.
TEST_F(ReportBugDialog, TheFailureTextKeepsItsShapeWhateverTheReason) {
    EXPECT_EQ(
        app::ReportFailedText("Network error (28): Timeout was reached %s%n", "/tmp/a %d.log"),
        "Could not send the report (Network error (28): Timeout was reached %s%n).\n\nYou "
        "can attach this file to an email to support@corvalent.com manually:\n/tmp/a %d.log");
}

}  // namespace
