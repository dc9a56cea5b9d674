// The main window's batch run over a converter of the test's own: the destination the user typed
// is the one the run writes to, also after the texts are renewed, and nothing of a run reaches
// the user once the window has closed (no file-exists question, no summary box).

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/batch_ports.h"
#include "shell/gui/file_exists_dialog.h"
#include "shell/gui/main_window.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "tests/shell/gui/main_window_fixture.h"
#include "tests/test_support.h"
#include "ui/controls/push_button.h"
#include "ui/convert_page/convert_page.h"

namespace {

namespace fs = std::filesystem;

using main_window_fixture::WaitUntil;

// Writes "new" to each output after an optional pause; fails every call when told to.
class FakeConverter : public shell::MailConverter {
public:
    FakeConverter(std::chrono::milliseconds pause, bool fail) : pause_(pause), fail_(fail) {}

    // The flag goes up before the pause, so a test that has seen it knows the file is in hand and
    // still has the pause to run. A failing call writes no output.
    bool ConvertFile(const fs::path&, const fs::path& output, const ConversionOptions&) override {
        started.store(true);
        std::this_thread::sleep_for(pause_);
        if (fail_) return false;
        test_support::WriteFile(output, "new");
        return true;
    }
    // Unlike ConvertFile, this neither pauses nor sets the started flag, and it writes the output
    // even when it then reports failure.
    bool ConvertCombined(const std::vector<fs::path>&, const fs::path& output,
                         const ConversionOptions&) override {
        test_support::WriteFile(output, "new");
        return !fail_;
    }
    std::string LastErrorText() override { return {}; }

    // Atomic because the test's thread polls it while a worker converts.
    std::atomic<bool> started{false};

private:
    std::chrono::milliseconds pause_;
    bool fail_;
};

class MainWindowRun : public main_window_fixture::MainWindowFixture {
protected:
    // Sources and outputs get separate folders, so where a PDF turns up tells which destination a
    // run used.
    MainWindowRun() {
        sources = temp_.path() / "mail";
        destination = temp_.path() / "out";
        fs::create_directories(sources);
        fs::create_directories(destination);
        for (const char* name : {"a.eml", "b.eml"}) {
            test_support::WriteFile(sources / name, "Subject: hello\r\n\r\nbody\r\n");
            files.push_back(sources / name);
        }
        // With both at 0 the tests expect one PDF per message, named after it: a.eml gives a.pdf.
        settings.eml_output_mode = 0;
        settings.eml_format = 0;
    }

    // Replaces the fixture's silent message handler with one that records the texts, so a test can
    // check that none came.
    shell::MainWindowOptions RunOptions(std::chrono::milliseconds pause = {}, bool fail = false) {
        shell::MainWindowOptions options = Options();
        auto converter = std::make_unique<FakeConverter>(pause, fail);
        // The raw pointer is taken before ownership moves into the options, so it is good only
        // while they, or the window made from them, keep the converter. Another call points it at
        // the newer one.
        this->converter = converter.get();
        options.converter = std::move(converter);
        options.message = [this](shell::MessageKind, const QString&, const QString& text) {
            messages.push_back(text);
        };
        return options;
    }

    // Compares the whole list at once, without running the event loop, so the list must be empty
    // beforehand. A failed assertion leaves only this helper; the calling test goes on.
    void AddFiles(shell::CGendrakeDlg& window, const std::vector<fs::path>& list) {
        window.intake().AddFiles(list, shell::IntakeRoute::FileDialog);
        ASSERT_EQ(window.messageList()->model().Paths(), list);
    }

    fs::path sources;
    fs::path destination;
    std::vector<fs::path> files;
    FakeConverter* converter = nullptr;
    std::vector<QString> messages;
};

TEST_F(MainWindowRun, AFolderTypedOverTheNextToSourceEntryStaysTheDestinationWhenTextsRenew) {
    shell::CGendrakeDlg window(RunOptions());
    window.show();
    AddFiles(window, files);
    QComboBox* box = window.destinationBox();
    ASSERT_EQ(box->currentIndex(), 0);  // the next-to-source entry, as after a first start
    const QString typed = QString::fromStdString(destination.string());
    // Typing must replace the entry's caption, not add to it. The combo box's current index can
    // stay at 0 meanwhile, so renewing that entry's caption could overwrite the typed path.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), typed);
    ASSERT_EQ(box->currentText(), typed);

    // A language change, or closing the Options dialog, renews every caption.
    window.ApplyUiTexts();
    EXPECT_EQ(box->currentText(), typed);

    window.action(shell::kStartCommand)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !window.workersActive() && !window.running(); }));
    EXPECT_TRUE(fs::is_regular_file(destination / "a.pdf"));
    EXPECT_TRUE(fs::is_regular_file(destination / "b.pdf"));
    // Outputs beside the messages would mean the run had still followed the next-to-source entry.
    EXPECT_FALSE(fs::exists(sources / "a.pdf"));
    EXPECT_FALSE(fs::exists(sources / "b.pdf"));
}

TEST_F(MainWindowRun, AQuestionStillOnItsWayWhenTheWindowClosesIsNeverShown) {
    // The existing output makes the run ask. The converter would write "new", so finding "old" at
    // the end shows that nothing replaced it.
    test_support::WriteFile(destination / "a.pdf", "old");
    shell::CGendrakeDlg window(RunOptions());
    window.show();
    AddFiles(window, {files[0]});
    window.destinationBox()->setEditText(QString::fromStdString(destination.string()));

    window.action(shell::kStartCommand)->trigger();
    // The worker asks about the existing output; the question waits in the event queue.
    QThread::msleep(500);
    window.close();

    int shown = 0;
    QTimer poll;
    // A modal dialog runs its own event loop, in which this timer still fires: it counts the
    // dialog and rejects it, so a failure shows up as a count instead of a hang.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog =
                qobject_cast<shell::FileExistsDialog*>(QApplication::activeModalWidget())) {
            ++shown;
            dialog->reject();
        }
    });
    poll.start(10);
    // The condition never holds, so this just runs the event loop for 300 ms, time for a late
    // question to appear.
    main_window_fixture::WaitUntil([] { return false; }, 300);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(window.workersActive());
    EXPECT_EQ(test_support::ReadFile(destination / "a.pdf"), "old");
}

TEST_F(MainWindowRun, ARunThatEndsWhileTheWindowClosesShowsNoSummaryAfterwards) {
    // The 300 ms pause leaves room to close the window between the start of the conversion and its
    // failure.
    shell::CGendrakeDlg window(RunOptions(std::chrono::milliseconds(300), /*fail=*/true));
    window.show();
    AddFiles(window, {files[0]});
    window.destinationBox()->setEditText(QString::fromStdString(destination.string()));

    window.action(shell::kStartCommand)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return converter->started.load(); }));
    // The close waits for the file in hand, the last one, which fails.
    window.close();
    // Checked with no wait in between: close() must not return before the worker has ended.
    EXPECT_FALSE(window.workersActive());
    // Delivers whatever the ended run left in the event queue, so that a late summary would be
    // recorded.
    main_window_fixture::WaitUntil([] { return false; }, 200);
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
}

TEST_F(MainWindowRun, RemoveSelectedRemovesTheEntriesClickedInEveryView) {
    shell::CGendrakeDlg window(RunOptions());
    window.resize(1200, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The first three commands show the icon view and the last the report view, so both widgets
    // must map a click to the same list row.
    for (int command : {shell::kViewThumbnailsCommand, shell::kViewSmallIconsCommand,
                        shell::kViewListCommand, shell::kViewDetailsCommand}) {
        AddFiles(window, files);
        window.action(command)->trigger();
        QAbstractItemView* view = window.messageList()->reportView();
        if (command != shell::kViewDetailsCommand) view = window.messageList()->iconView();
        ASSERT_TRUE(WaitUntil([&] { return view->isVisible(); }, 2000)) << command;
        // The rectangle is in viewport coordinates, so the click goes to the viewport, and it is
        // read only once the view is visible.
        const QRect second = view->visualRect(view->model()->index(1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
        EXPECT_EQ(window.messageList()->SelectedRows(), (std::vector<int>{1})) << command;
        EXPECT_TRUE(window.toolButton(shell::kRemoveSelectedCommand)->isEnabled()) << command;
        window.action(shell::kRemoveSelectedCommand)->trigger();
        EXPECT_EQ(window.messageList()->model().Paths(), (std::vector<fs::path>{files[0]}))
            << command;
        // Clears the remaining a.eml, since AddFiles in the next pass expects exactly the two
        // files.
        window.action(shell::kRemoveAllCommand)->trigger();
    }
}

}  // namespace
