/*
 * Runs one job at a time on a background thread and queues its result to the thread of this
 * object. busy_ is set in StartJob and cleared in the queued call, both on the object's thread, so
 * it needs no lock.
 */
#include "offers/gui/offers_worker.h"

#include <QMetaObject>
#include <QPointer>

#include "app/crash/crash_handlers.h"
#include "app/log/app_log.h"
#include "platform/thread_handoff.h"

namespace offers {

OffersWorker::OffersWorker(QObject* parent) : QObject(parent) {}

OffersWorker::~OffersWorker() {
    // The thread uses this object, so it has to end before the members go.
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
}

bool OffersWorker::StartJob(std::function<std::function<void()>(std::stop_token)> job) {
    if (busy_) return false;
    if (thread_.joinable()) thread_.join();  // the last job has delivered its result
    busy_ = true;
    thread_ = std::jthread([this, job = std::move(job)](std::stop_token stop) {
        app::InstallThreadCrashHooks();
        std::function<void()> deliver;
        try {
            deliver = job(stop);
        } catch (const std::exception& error) {
            // After an exception deliver stays empty: the queued call still clears busy_, but the
            // caller's done never runs.
            app::LogEvent("offers.worker.fail", "%s", error.what());
        } catch (...) {
            app::LogEvent("offers.worker.fail", "%s", "unknown error");
        }
        if (stop.stop_requested()) return;
        // Queued to this object: dropped with it when the worker goes first.
        platform::PostHandOff(
            [this, deliver = std::move(deliver)] {
                // Cleared before delivery, so the callback can start the next job.
                busy_ = false;
                if (deliver) deliver();
            },
            [this](auto queued) {
                QMetaObject::invokeMethod(this, std::move(queued), Qt::QueuedConnection);
            });
    });
    return true;
}

}  // namespace offers
