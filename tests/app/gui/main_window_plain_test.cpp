/*
 * Drives the plain main window through its start: the files it lists, the crash offer hook it
 * posts, and the log lines written around it. Files come from the window's own arguments and,
 * through a socket, from a client that stands in for a later copy of the program. The hook is
 * tested alone first, then with the real crash offer. Much of this happens in the event loop, so
 * the tests wait with ProcessEventsUntil before they compare.
 */
#include "app/gui/main_window_plain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include <future>
#include <stdexcept>

#include "app/gui/guarded_application.h"
#include "app/gui/report_bug_dialog.h"
#include "app/gui/ui_environment_log.h"
#include "app/log/log_file.h"
#include "app/log/log_testing.h"
#include "tests/app/gui/main_window_gui_test_support.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;

// Each test logs into a fresh state folder.
class MainWindowPlain : public testing::Test {
protected:
    // The members are ready before the body runs: the folder exists and XDG_STATE_HOME names it,
    // so the reset leads to a log inside it.
    MainWindowPlain() : state_("XDG_STATE_HOME", temp_.path().string()) {
        TestApplication();
        ResetLogFilePathForTesting();
    }
    // Runs ahead of the members' destructors, so no log path into the temporary folder is kept for
    // the next test.
    ~MainWindowPlain() override { ResetLogFilePathForTesting(); }

    std::string LogText() const {
        return test_support::ReadFile(temp_.path() / "corvalent" / "corvalent.log");
    }
    // The bars around the tag make it match as a whole field only; each search starts one
    // character after the last hit, so the loop ends at the last occurrence.
    int LinesWith(const std::string& tag) const {
        int count = 0;
        const std::string text = LogText();
        const std::string field = "| " + tag + " |";
        for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + 1)) {
            ++count;
        }
        return count;
    }

    // Keep this ahead of state_: members are initialised in the order of declaration, and state_
    // is given this folder's path.
    test_support::TempFolder temp_;
    test_support::ScopedEnvironment state_;
};

TEST_F(MainWindowPlain, ListsTheCommandLineFilesAndThoseOfLaterCopies) {
    test_support::TempFolder runtime;
    const auto socket = runtime / "postrel.sock";
    PlainMainWindow window;
    std::string error;
    // Stops here on failure and prints the reason, as without a served socket the hand-over below
    // could not succeed.
    ASSERT_TRUE(window.initialise({"/home/u/first.eml"}, socket, {}, error)) << error;
    window.show();

    platform::HandOverClientOptions quick;
    quick.firstWait = 0ms;
    // The client runs on a thread of its own, which leaves this one free to run the event loop
    // while the paths are sent.
    auto delivered = std::async(std::launch::async, [&] {
        return platform::HandOverPaths(socket, {"/home/u/second one.eml", "/tmp/third.msg"}, quick)
            .delivered;
    });
    // One file from the command line and two handed over make three.
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.listedFiles().size() == 3; }));
    EXPECT_EQ(delivered.get(), 2u);
    // The window's own file comes first, the others follow in the order sent, and the blank in
    // "second one.eml" does not split the path.
    EXPECT_EQ(window.listedFiles(),
              (QStringList{"/home/u/first.eml", "/home/u/second one.eml", "/tmp/third.msg"}));

    // A picture is saved only on request through the environment; the test's result does not
    // depend on it.
    if (const char* folder = std::getenv("POSTREL_SCREENSHOT_DIR")) {
        window.grab().save(QString::fromUtf8(folder) + "/main_window_plain.png");
    }
    window.close();  // stops serving: the socket file goes
    // symlink_status looks at the entry itself without following a link, so this holds only when
    // nothing of that name is left.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(socket)));
}

TEST_F(MainWindowPlain, PostsItsCrashOfferHookOnceAtTheEndOfItsInitialisation) {
    QWidget* offeredTo = nullptr;
    int offers = 0;
    std::string error;
    // Declared after the variables that the hook refers to, so the window is destroyed before
    // them.
    PlainMainWindow window;
    window.initialise(
        {}, {},
        [&](QWidget* parent) {
            offeredTo = parent;
            ++offers;
        },
        error);
    EXPECT_EQ(offers, 0);  // posted, not called inside the initialisation
    ASSERT_TRUE(ProcessEventsUntil([&] { return offers > 0; }));
    // One more round of events gives a hook posted twice the chance to run again; without it the
    // count of 1 could be read too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(offeredTo, &window);
}

// The window with the program's crash offer as its hook, as the program wires it; the
// report dialog, once it shows, is noted and cancelled.
class CrashOffer : public MainWindowPlain {
protected:
    struct Outcome {
        bool called = false;
        bool offered = false;
        int dialogs = 0;
        bool crashMode = false;
    };

    // Opens and closes one window with the real offer as its hook. The offer runs while events are
    // processed below, and the timer has to reject the dialog during that call, because the
    // callers expect it counted once "called" is set.
    Outcome OpenWindow() {
        Outcome outcome;
        auto* watch = new QTimer;
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, [&outcome] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<CReportBugDlg*>(widget);
                // A dialog already rejected may remain among the top-level widgets; only visible
                // ones count, so each showing is counted once.
                if (dialog == nullptr || !dialog->isVisible()) continue;
                ++outcome.dialogs;
                outcome.crashMode = dialog->crashMode();
                dialog->reject();
            }
        });
        watch->start();
        PlainMainWindow window;
        std::string error;
        window.initialise(
            {}, {},
            [&outcome](QWidget* parent) {
                // Stored before "called" is set, because the wait below ends as soon as that flag
                // is true.
                outcome.offered = OfferCrashReport(parent);
                outcome.called = true;
            },
            error);
        EXPECT_TRUE(ProcessEventsUntil([&] { return outcome.called; }));
        // Ends the timer before outcome, which its lambda refers to, goes out of scope.
        delete watch;
        return outcome;
    }
};

TEST_F(CrashOffer, ADumpOfTheLastSessionOpensTheReportInCrashModeWithOneLogLine) {
    const Outcome clean = OpenWindow();
    EXPECT_FALSE(clean.offered);
    EXPECT_EQ(clean.dialogs, 0);
    EXPECT_EQ(LinesWith("crash.offer"), 0);

    const auto folder = GetLogFolder();
    ASSERT_FALSE(folder.empty());
    // The folder now holds a file with a valid dump name, which is the only difference from the
    // first run; four bytes of content are enough for the offer.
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
    // Throws before the base class sees the event, so the exception leaves the handler just as one
    // from a real widget would.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) throw std::runtime_error("handler failed");
        if (event->type() == QEvent::User + 1) ++handled;
        return QObject::event(event);
    }
    int handled = 0;
};

TEST_F(MainWindowPlain, AnExceptionOfAnEventHandlerIsLoggedAndTheProgramGoesOn) {
    auto* application = qobject_cast<GuardedApplication*>(QCoreApplication::instance());
    if (application == nullptr) GTEST_SKIP() << "another application object is in use";
    QStringList reported;
    application->setExceptionReporter([&](const QString& message) { reported << message; });
    ThrowingObject object;
    QEvent failing(QEvent::User);
    // False means that the event was not handled: the application caught the exception instead of
    // passing it on to this caller.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &failing));
    QCoreApplication::postEvent(&object, new QEvent(QEvent::Type(QEvent::User + 1)));
    // Proves that the event loop still delivers after the failure, since the count rises only in
    // the same object's handler.
    ASSERT_TRUE(ProcessEventsUntil([&] { return object.handled == 1; }));
    EXPECT_EQ(reported, QStringList{"handler failed"});
    EXPECT_EQ(LinesWith("ui.exception"), 1);
    // The type is logged in hexadecimal: QEvent::User is 1000, or 0x03E8.
    EXPECT_NE(LogText().find("msg=0x03E8 "), std::string::npos) << LogText();
    EXPECT_NE(LogText().find("text=handler failed"), std::string::npos) << LogText();
}

TEST_F(MainWindowPlain, TheUiEnvironmentIsLoggedOnceInFourLines) {
    LogUiEnvironment();
    // Repeated on purpose: a second call must leave each of the four tags at one line.
    LogUiEnvironment();
    for (const char* tag : {"ui.dpi", "ui.sysfont", "ui.font", "ui.probe"}) {
        EXPECT_EQ(LinesWith(tag), 1) << tag << "\n" << LogText();
    }
    EXPECT_NE(LogText().find("monitors=1 "), std::string::npos) << LogText();
    EXPECT_NE(LogText().find("win32plain=0"), std::string::npos) << LogText();
}

}  // namespace
