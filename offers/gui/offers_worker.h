#pragma once

// Runs one blocking job of the offers (a request to the maker's servers) on a thread of its own
// and hands the result back on the thread of this object (the user-interface thread), so the
// window never waits on the network. Destroying the worker asks a running job to stop (the
// request ends early) and waits for it; a result that arrives after that is dropped.

#include <QObject>

#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

namespace offers {

class OffersWorker : public QObject {
    Q_OBJECT
public:
    explicit OffersWorker(QObject* parent = nullptr);
    ~OffersWorker() override;

    bool busy() const { return busy_; }

    // Starts work unless a job is running (then false). done runs here with work's result.
    template <typename Result>
    bool Start(std::function<Result(std::stop_token)> work, std::function<void(Result)> done) {
        return StartJob([work = std::move(work), done = std::move(done)](std::stop_token stop) {
            auto result = std::make_shared<Result>(work(stop));
            return std::function<void()>([done, result] { done(std::move(*result)); });
        });
    }

private:
    bool StartJob(std::function<std::function<void()>(std::stop_token)> job);

    std::jthread thread_;
    bool busy_ = false;
};

}  // namespace offers
