/*
 * Keeps exceptions thrown in event handlers from leaving Qt's event loop. Events pass through
 * notify, which catches what a handler throws and has report log it and then show it. Calls queued
 * by PostToUiThread arrive as events of the application object, so the same guard covers them.
 */
#include "app/gui/guarded_application.h"

#include <QMessageBox>
#include <QWidget>

#include <cstdint>
#include <exception>

#include "app/gui/qt_text.h"
#include "app/startup/ui_exception_log.h"
#include "platform/thread_handoff.h"
#include "ui/resources/program_icon.h"
#include "ui/texts/ui_text.h"

namespace app {

namespace {

void ShowErrorBox(const QString& message) {
    // open() returns at once instead of running a nested event loop, so the box must outlive this
    // function; it deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, ui::UiText("APP_NAME"), message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv), reporter_(ShowErrorBox) {
    // Every window of the program shows the program's icon.
    setWindowIcon(ui::ProgramIcon());
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        report(receiver, event, exception.what());
    } catch (...) {
        // Something not derived from std::exception carries no readable message.
        report(receiver, event, "");
    }
    return false;
}

void GuardedApplication::report(QObject* receiver, QEvent* event, const char* message) {
    app::UiExceptionFacts facts;
    facts.eventType = event != nullptr ? static_cast<unsigned>(event->type()) : 0;
    facts.receiver = reinterpret_cast<uintptr_t>(receiver);
    if (receiver != nullptr) {
        facts.className = receiver->metaObject()->className();
        if (receiver->isWidgetType()) {
            // The title comes from the top-level window, so a failing button is reported under its
            // dialog's title.
            facts.windowTitle =
                static_cast<QWidget*>(receiver)->window()->windowTitle().toStdString();
        }
    }
    facts.errorMessage = message != nullptr ? message : "";
    // Logged before the reporter runs, so the record does not depend on showing the box.
    app::LogUiException(facts);
    if (reporter_) reporter_(Utf8ToQString(facts.errorMessage));
}

void PostToUiThread(std::function<void()> call) {
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application object the call is dropped.
    if (application == nullptr) return;
    platform::PostHandOff(std::move(call), [application](auto queued) {
        // Queued even when the caller is already on the UI thread, so the call never runs inside
        // PostToUiThread.
        QMetaObject::invokeMethod(application, std::move(queued), Qt::QueuedConnection);
    });
}

}  // namespace app
