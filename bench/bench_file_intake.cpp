// Lists a folder of message files through the main window's intake, offscreen, and prints how
// long it took until every file was a row of the list, how much of that the window's thread was
// busy (the program's own cost, whatever the scan's pause per file), and the longest time the
// window's event loop went without a turn meanwhile (how long input would have waited).
//
// Usage: bench_file_intake [FILES [WAIT_MS]]: 10,000 files by default, and no pause of the scan
// after each file, so that the time is the program's own.

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QRect>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/settings/settings_record.h"
#include "platform/settings_store.h"
#include "shell/gui/main_window.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "shell/preview/preview_host.h"

namespace {

namespace fs = std::filesystem;

// A preview pane that is made at once and shows nothing.
class SilentPreviewHost : public shell::PreviewHost {
public:
    bool Create(QWidget*, const QRect&) override { return created_ = true; }
    bool IsCreated() const override { return created_; }
    QString LastError() const override { return {}; }
    bool PreviewBuiltIn() const override { return true; }
    void Move(const QRect&) override {}
    void ShowBlank() override {}
    void ShowFile(const fs::path&, const fs::path&) override {}
    void Destroy() override { created_ = false; }

private:
    bool created_ = false;
};

// The processor time the calling thread has used.
qint64 ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void WriteMessages(const fs::path& folder, int count) {
    for (int i = 0; i < count; ++i) {
        std::ofstream(folder / ("message" + std::to_string(i) + ".eml"))
            << "From: Ann <ann@example.org>\r\nTo: bob@example.org\r\nSubject: Message " << i
            << "\r\nDate: Mon, 4 Jan 2027 06:00:00 +0000\r\n\r\nBody " << i << "\r\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int waitMs = argc > 2 ? std::atoi(argv[2]) : 0;
    const fs::path scratch =
        fs::temp_directory_path() / ("postrel-bench-intake-" + std::to_string(::getpid()));
    const fs::path folder = scratch / "messages";
    fs::create_directories(folder);
    WriteMessages(folder, count);
    // The window's log and settings stay in the scratch folder.
    setenv("XDG_STATE_HOME", (scratch / "state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);

    app::SettingsRecord settings;
    platform::MemorySettingsStore store;
    int exitCode = 0;
    {
        shell::MainWindowOptions options;
        options.settings = &settings;
        options.store = &store;
        options.previewHost = std::make_unique<SilentPreviewHost>();
        options.scanWaitPerFile = std::chrono::milliseconds(waitMs);
        options.saveSettings = [] {};
        options.message = [](shell::MessageKind, const QString&, const QString&) {};
        options.crashOffer = [](QWidget*) {};
        options.bugReport = [](QWidget*, int) {};
        shell::CGendrakeDlg window(std::move(options));
        window.resize(1100, 760);
        window.show();
        std::string error;
        window.initialise({}, {}, error);
        QCoreApplication::processEvents();

        // A timer that wants a turn every 10 ms measures how long the loop was kept from it.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

        const shell::MessageListModel& model = window.messageList()->model();
        QElapsedTimer clock;
        clock.start();
        const qint64 cpuAtStart = ThreadCpuMs();
        sinceTick.start();
        ticker.start(10);
        window.intake().AddFolder(folder, false);
        // The scan's last files are listed before the window hears that it ended.
        while (window.intake().ScansRunning() > 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        // The last rows painted as well.
        QCoreApplication::processEvents();
        const qint64 took = clock.elapsed();
        const qint64 busy = ThreadCpuMs() - cpuAtStart;
        ticker.stop();

        std::printf("listed %d files in %lld ms\n", model.rowCount(), static_cast<long long>(took));
        std::printf("window thread busy for %lld ms of it\n", static_cast<long long>(busy));
        std::printf("longest wait of the window's event loop: %lld ms (timer of 10 ms)\n",
                    static_cast<long long>(longestGap));
        if (model.rowCount() != count) {
            std::fprintf(stderr, "expected %d rows\n", count);
            exitCode = 1;
        }
        window.close();
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return exitCode;
}
