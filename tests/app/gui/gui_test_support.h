#pragma once

#include <QApplication>
#include <QCoreApplication>

#include <chrono>
#include <functional>

#include "app/gui/guarded_application.h"

// The one application object of the test programs, the kind the program runs, made on first use
// (or the one that exists).
inline QApplication* TestApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return existing;
    }
    static int argc = 1;
    static char name[] = "test_app_gui";
    static char* argv[] = {name, nullptr};
    return new app::GuardedApplication(argc, argv);
}

// Runs the event loop until the condition holds or the limit passes.
inline bool ProcessEventsUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
