#pragma once

// The main window as its start-up and intake tests make it: a preview pane that is made at once,
// settings in a record and store of the test's own, folder scans without a pause per file, and a
// crash offer that does what the program's does (only when a dump waits, logged) and notes whom
// it was offered to instead of opening the report. Each test logs into a fresh state folder.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/crash/crash_dumps.h"
#include "app/log/app_log.h"
#include "app/log/log_file.h"
#include "app/log/log_testing.h"
#include "app/settings/settings_record.h"
#include "app/texts/locale_manager.h"
#include "platform/settings_store.h"
#include "shell/gui/main_window.h"
#include "shell/preview/current_message_preview.h"
#include "shell/preview/preview_host.h"
#include "tests/test_support.h"
#include "ui/texts/ui_text.h"

namespace main_window_fixture {

// Runs the event loop until the condition holds; false when the limit passed first.
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

class MadePreviewHost : public shell::PreviewHost {
public:
    bool Create(QWidget*, const QRect&) override { return created = true; }
    bool IsCreated() const override { return created; }
    QString LastError() const override { return {}; }
    bool PreviewBuiltIn() const override { return true; }
    void Move(const QRect&) override {}
    void ShowBlank() override {}
    void ShowFile(const std::filesystem::path&, const std::filesystem::path&) override {}
    void Destroy() override { created = false; }
    bool created = false;
};

// A pane that, like the real one, cannot be made in a rectangle too small for it, and records
// what it shows.
class RecordingPreviewHost : public shell::PreviewHost {
public:
    bool Create(QWidget*, const QRect& area) override {
        ++creates;
        if (area.width() < 4 || area.height() < 4) return false;
        return created = true;
    }
    bool IsCreated() const override { return created; }
    QString LastError() const override {
        return created ? QString() : QStringLiteral("Preview area is too small.");
    }
    bool PreviewBuiltIn() const override { return true; }
    void Move(const QRect& area) override { this->area = area; }
    void ShowBlank() override { shown.clear(); }
    void ShowFile(const std::filesystem::path& page, const std::filesystem::path&) override {
        shown = page;
    }
    void Destroy() override { created = false; }
    bool created = false;
    int creates = 0;
    QRect area;
    std::filesystem::path shown;
};

// Pages of the message's own name, so that the shown page tells which message it is; counts
// the pages built.
class NamedPages : public shell::PreviewPageBuilder {
public:
    explicit NamedPages(std::filesystem::path root) : root_(std::move(root)) {}
    bool Build(const std::filesystem::path& message, std::filesystem::path& page,
               std::filesystem::path& workFolder) override {
        workFolder = root_ / ("page" + std::to_string(++builds));
        std::filesystem::create_directories(workFolder);
        page = workFolder / (message.stem().string() + ".html");
        test_support::WriteFile(page, "<p>page</p>");
        return true;
    }
    void Remove(const std::filesystem::path& workFolder) override {
        std::filesystem::remove_all(workFolder);
    }
    int builds = 0;

private:
    std::filesystem::path root_;
};

class MainWindowFixture : public testing::Test {
protected:
    MainWindowFixture() : state_("XDG_STATE_HOME", temp_.path().string()) {
        app::ResetLogFilePathForTesting();
        // The own controls show the program's texts, as start-up sets them.
        ui::SetUiTextLookup([](std::string_view key) { return app::GetText(key); });
    }
    ~MainWindowFixture() override {
        ui::SetUiTextLookup({});
        app::ResetLogFilePathForTesting();
    }

    shell::MainWindowOptions Options() {
        shell::MainWindowOptions options;
        options.settings = &settings;
        options.store = &store;
        options.previewHost = std::make_unique<MadePreviewHost>();
        options.scanWaitPerFile = std::chrono::milliseconds(0);
        options.saveSettings = [this] { ++saves; };
        options.message = [](shell::MessageKind, const QString&, const QString&) {};
        options.crashOffer = [this](QWidget* parent) {
            if (!app::HasCrashDump()) return;
            app::WriteLogLine("crash.offer", "prev session ended with a dump");
            offeredTo = parent;
            ++offers;
        };
        return options;
    }

    std::string LogText() const {
        return test_support::ReadFile(temp_.path() / "corvalent" / "corvalent.log");
    }

    test_support::TempFolder temp_;
    test_support::ScopedEnvironment state_;
    app::SettingsRecord settings;
    platform::MemorySettingsStore store;
    int saves = 0;
    int offers = 0;
    QWidget* offeredTo = nullptr;
};

}  // namespace main_window_fixture
