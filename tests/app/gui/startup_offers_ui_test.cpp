// The offers thread of the program hands the time of its check to the UI thread, which stores it
// in the settings and saves them.

#include <gtest/gtest.h>

#include <thread>

#include "app/gui/guarded_application.h"
#include "app/settings/settings_record.h"
#include "app/settings/settings_store_instance.h"
#include "app/startup/offers_thread.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/platform/tls_test_server.h"
#include "tests/test_support.h"

namespace {

using namespace std::chrono_literals;

TEST(StartupOffers, TheCheckTimeIsStoredAndSavedOnTheUiThread) {
    TestApplication();
    test_support::TempFolder folder;
    // Keeps the settings out of the user's home when this test is the first to use them.
    static test_support::TempFolder* config = new test_support::TempFolder();
    ::setenv("XDG_CONFIG_HOME", config->path().c_str(), 0);
    test_support::ScopedEnvironment noProxy("no_proxy", std::string("127.0.0.1"));
    std::filesystem::path certificate, key;
    std::string error;
    ASSERT_TRUE(test_support::MakeLoopbackCertificate(folder.path(), certificate, key, error))
        << error;
    test_support::TlsTestServer server(certificate, key);
    ASSERT_TRUE(server.running());
    server.Answer("/version", {{test_support::HttpAnswer(200, "1.7\n")}});

    app::GetSettings().lastUpdate = 0;
    app::OffersThreadOptions options = app::ProgramOffersThreadOptions(app::PostToUiThread);
    options.versionUrl = server.Url("/version");
    options.http.extraCaFile = certificate;
    options.now = [] { return int64_t{1'900'000'000}; };
    std::thread::id storedOn;
    const auto store = options.storeCheckTime;
    options.storeCheckTime = [&storedOn, store](int64_t time) {
        storedOn = std::this_thread::get_id();
        store(time);
    };

    auto thread = app::OffersThread::Start(options);
    ASSERT_TRUE(ProcessEventsUntil([] { return app::GetSettings().lastUpdate != 0; }));
    EXPECT_EQ(app::GetSettings().lastUpdate, 1'900'000'000);
    EXPECT_EQ(storedOn, std::this_thread::get_id());
    EXPECT_TRUE(thread->Stop(2000ms));

    platform::SettingsStore& settings = app::GetSettingsStore();
    settings.Open();
    const auto saved = settings.Query("lastUpdate", 8);
    ASSERT_TRUE(saved.found());
    const int64_t expected = 1'900'000'000;
    EXPECT_EQ(saved.value.bytes, std::string(reinterpret_cast<const char*>(&expected), 8));
}

}  // namespace
