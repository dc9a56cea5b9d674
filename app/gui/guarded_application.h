#pragma once

#include <QApplication>

#include <functional>

namespace app {

// The program's application object: an exception that escapes an event handler is logged as
// "ui.exception", reported to the user, and the program goes on. Its windows show the program's
// icon.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    // Shows the error to the user; the default opens a message box that does not block.
    using ExceptionReporter = std::function<void(const QString& message)>;

    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
    void setExceptionReporter(ExceptionReporter reporter) { reporter_ = std::move(reporter); }

private:
    void report(QObject* receiver, QEvent* event, const char* message);

    ExceptionReporter reporter_;
};

// Queues a call for the UI thread (the application object's); safe from any thread. Dropped when
// no application object exists.
void PostToUiThread(std::function<void()> call);

}  // namespace app
