// What the program's windows rely on around the main window: the crash offer at start-up, an
// event handler's exception logged while the program goes on, and the UI environment's log lines.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

#include "app/gui/guarded_application.h"
#include "app/gui/report_bug_dialog.h"
#include "app/gui/ui_environment_log.h"
#include "app/log/log_file.h"
#include "app/log/log_testing.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/test_support.h"

namespace {

// Each test logs into a fresh state folder.
class GuiLog : public testing::Test {
protected:
    // XDG_STATE_HOME is changed before the body runs, so the path found after the reset lies in
    // the temporary folder.
    GuiLog() : state_("XDG_STATE_HOME", temp_.path().string()) {
        TestApplication();
        app::ResetLogFilePathForTesting();
    }
    // The body runs before the members are destroyed, so the path is reset while the folder and
    // the variable still exist.
    ~GuiLog() override { app::ResetLogFilePathForTesting(); }

    std::string LogText() const {
        return test_support::ReadFile(temp_.path() / "corvalent" / "corvalent.log");
    }
    // Searches for the tag with its bars and blanks, so "ui.font" does not match a longer tag. It
    // counts occurrences, which equals lines as long as a line carries the field once.
    int LinesWith(const std::string& tag) const {
        int count = 0;
        const std::string text = LogText();
        const std::string field = "| " + tag + " |";
        for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + 1)) {
            ++count;
        }
        return count;
    }

    // Must be declared before state_, whose initialiser uses its path; it is also destroyed after
    // it, so the variable never names a folder already removed.
    test_support::TempFolder temp_;
    test_support::ScopedEnvironment state_;
};

// The program's crash offer, posted over a shown window as the main window posts it at start-up;
// the report dialog, once it shows, is noted and cancelled.
class CrashOffer : public GuiLog {
protected:
    // "called" separates an offer that was declined from one that has not run yet; the other
    // fields mean something only once it is true.
    struct Outcome {
        bool called = false;
        bool offered = false;
        int dialogs = 0;
        bool crashMode = false;
    };

    // Runs one start-up and reports what happened. The callers expect the dialog to be counted by
    // the time the offer has returned, so it has to be closed from outside that call, which the
    // repeating timer does.
    Outcome OpenWindow() {
        Outcome outcome;
        auto* watch = new QTimer;
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, [&outcome] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<app::CReportBugDlg*>(widget);
                // Skipping hidden dialogs keeps one that was already rejected, but not yet
                // destroyed, from being counted again on a later tick.
                if (dialog == nullptr || !dialog->isVisible()) continue;
                ++outcome.dialogs;
                outcome.crashMode = dialog->crashMode();
                dialog->reject();
            }
        });
        watch->start();
        QWidget window;
        window.show();
        // A delay of zero runs the offer from the event loop and not here. With the window as
        // context, Qt drops the call if the window goes first.
        QTimer::singleShot(0, &window, [&outcome, &window] {
            outcome.offered = app::OfferCrashReport(&window);
            outcome.called = true;
        });
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(ProcessEventsUntil([&] { return outcome.called; }));
        // The timer's lambda refers to the local outcome, so it must be gone before the function
        // returns.
        delete watch;
        return outcome;
    }
};

TEST_F(CrashOffer, ADumpOfTheLastSessionOpensTheReportInCrashModeWithOneLogLine) {
    // The run without a dump comes first and must log nothing, so the single line counted at the
    // end belongs to the second run.
    const Outcome clean = OpenWindow();
    EXPECT_FALSE(clean.offered);
    EXPECT_EQ(clean.dialogs, 0);
    EXPECT_EQ(LinesWith("crash.offer"), 0);

    const auto folder = app::GetLogFolder();
    ASSERT_FALSE(folder.empty());
    test_support::WriteFile(folder / "crash-20261230-101500.dmp", "MDMP");
    const Outcome crashed = OpenWindow();
    EXPECT_TRUE(crashed.offered);
    EXPECT_EQ(crashed.dialogs, 1);
    EXPECT_TRUE(crashed.crashMode);
    EXPECT_EQ(LinesWith("crash.offer"), 1) << LogText();
    EXPECT_NE(LogText().find("| crash.offer | prev session ended with a dump"), std::string::npos)
        << LogText();
}

// An object whose handler throws on the first event of a custom type.
class ThrowingObject : public QObject {
public:
    // QEvent::User stands for the failing handler and the type after it for a later, normal event;
    // counting that one shows that events still arrive after the exception.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) throw std::runtime_error("handler failed");
        if (event->type() == QEvent::User + 1) ++handled;
        return QObject::event(event);
    }
    int handled = 0;
};

TEST_F(GuiLog, AnExceptionOfAnEventHandlerIsLoggedAndTheProgramGoesOn) {
    auto* application = qobject_cast<app::GuardedApplication*>(QCoreApplication::instance());
    if (application == nullptr) GTEST_SKIP() << "another application object is in use";
    QStringList reported;
    application->setExceptionReporter([&](const QString& message) { reported << message; });
    ThrowingObject object;
    QEvent failing(QEvent::User);
    // sendEvent calls the handler directly, so an exception let through would end the test here;
    // the guarded application turns it into a false result. The event may live on the stack
    // because sendEvent does not take it over.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &failing));
    // postEvent takes ownership and deletes the event after delivery, so this one must come from
    // the heap.
    QCoreApplication::postEvent(&object, new QEvent(QEvent::Type(QEvent::User + 1)));
    ASSERT_TRUE(ProcessEventsUntil([&] { return object.handled == 1; }));
    EXPECT_EQ(reported, QStringList{"handler failed"});
    EXPECT_EQ(LinesWith("ui.exception"), 1);
    // QEvent::User is 1000, which is 0x03E8: the line names the type of the event that failed.
    EXPECT_NE(LogText().find("msg=0x03E8 "), std::string::npos) << LogText();
    EXPECT_NE(LogText().find("text=handler failed"), std::string::npos) << LogText();
}

TEST_F(GuiLog, TheUiEnvironmentIsLoggedOnceInFourLines) {
    app::LogUiEnvironment();
    // The second call must add nothing, so each tag below is counted once and not twice.
    app::LogUiEnvironment();
    for (const char* tag : {"ui.dpi", "ui.sysfont", "ui.font", "ui.probe"}) {
        EXPECT_EQ(LinesWith(tag), 1) << tag << "\n" << LogText();
    }
    // The offscreen platform's one screen: 800 x 800 at 96 DPI, no scaling.
    EXPECT_NE(LogText().find("ui.dpi | gdi=96x96 profuis=96x96 aware=1 scale=1.00 screen=800x800 "
                             "monitors=1 "),
              std::string::npos)
        << LogText();
    EXPECT_NE(LogText().find("win32plain=0"), std::string::npos) << LogText();
}

}  // namespace
