// The background watch in the window: the offers thread's checks against a TLS server of the
// test's own reach the update notice, which shows the dialog once per new version and run (the
// run of one connected watch).

#include "offers/gui/update_watch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/offers_thread.h"
#include "offers/gui/update_dialog.h"
#include "platform/settings_store.h"
#include "platform/thread_handoff.h"
#include "tests/platform/tls_test_server.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;
using test_support::HttpAnswer;

class UpdateWatch : public test_support::TlsServerTest {
protected:
    void SetUp() override {
        TlsServerTest::SetUp();
        // Every update dialog that opens is noted and cancelled.
        closer_ = std::make_unique<QTimer>();
        QObject::connect(closer_.get(), &QTimer::timeout, [this] {
            if (auto* dialog =
                    qobject_cast<offers::CDlgUpdate*>(QApplication::activeModalWidget())) {
                shown_.push_back(dialog->titleLabel()->text().toStdString());
                dialog->reject();
            }
        });
        closer_->start(5);
    }
    // Calls the thread posted before it stopped run while this fixture still exists.
    void TearDown() override { QApplication::processEvents(); }

    // A watch that is due every cycle, posting to this thread's event loop like the program's.
    app::OffersThreadOptions Options() {
        app::OffersThreadOptions options;
        options.versionUrl = server_->Url("/version");
        options.http.extraCaFile = certificate_;
        options.http.connectTimeout = 2000ms;
        options.http.totalTimeout = 5000ms;
        options.checkInterval = 30ms;
        options.checkAge = std::chrono::seconds(0);
        options.postToUi = [](std::function<void()> call) {
            platform::PostHandOff(std::move(call), [](auto queued) {
                QMetaObject::invokeMethod(qApp, std::move(queued), Qt::QueuedConnection);
            });
        };
        options.storeCheckTime = [this](int64_t) { ++checks_; };
        offers::ConnectUpdateNotices(options, [this] { return window_; }, {&record_, &store_});
        return options;
    }

    std::unique_ptr<QTimer> closer_;
    QWidget mainWindow_;
    QWidget* window_ = &mainWindow_;
    app::SettingsRecord record_;
    platform::MemorySettingsStore store_;
    int checks_ = 0;
    std::vector<std::string> shown_;
};

TEST_F(UpdateWatch, ANewerVersionIsOfferedOncePerVersionAndRun) {
    // The same version at every check, then a newer one, then the first again.
    std::vector<test_support::CannedResponse> answers(4, {HttpAnswer(200, "1.8.5\n")});
    answers.push_back({HttpAnswer(200, "1.8.6")});
    answers.push_back({HttpAnswer(200, "1.8.5")});
    server_->Answer("/version", answers);
    auto thread = app::OffersThread::Start(Options());
    ASSERT_TRUE(QTest::qWaitFor([this] { return checks_ >= 8; }, 20000));
    EXPECT_TRUE(thread->Stop(2000ms));
    QApplication::processEvents();
    std::sort(shown_.begin(), shown_.end());
    EXPECT_EQ(shown_, (std::vector<std::string>{"Update - v1.8.5", "Update - v1.8.6"}));
}

TEST_F(UpdateWatch, NoNoticeWithoutWindowOrWhenChecksAreOffWithOnceMajorUpdate) {
    server_->Answer("/version", {{HttpAnswer(200, "1.8.7")}});
    window_ = nullptr;
    auto thread = app::OffersThread::Start(Options());
    ASSERT_TRUE(QTest::qWaitFor([this] { return checks_ >= 2; }, 10000));
    EXPECT_TRUE(thread->Stop(2000ms));
    QApplication::processEvents();
    EXPECT_TRUE(shown_.empty());

    window_ = &mainWindow_;
    record_.disableUpdates = true;
    record_.onceMajorUpdate = true;
    checks_ = 0;
    thread = app::OffersThread::Start(Options());
    ASSERT_TRUE(QTest::qWaitFor([this] { return checks_ >= 2; }, 10000));
    EXPECT_TRUE(thread->Stop(2000ms));
    QApplication::processEvents();
    EXPECT_TRUE(shown_.empty());

    // Checks off but onceMajorUpdate clear: the notice still comes.
    record_.onceMajorUpdate = false;
    checks_ = 0;
    thread = app::OffersThread::Start(Options());
    ASSERT_TRUE(QTest::qWaitFor([this] { return checks_ >= 2; }, 10000));
    EXPECT_TRUE(thread->Stop(2000ms));
    EXPECT_EQ(shown_, std::vector<std::string>{"Update - v1.8.7"});
}

}  // namespace
