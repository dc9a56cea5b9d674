// The main window's start-up and its splitter: the command line's and the hand-over socket's
// paths reach the list through the intake, a waiting crash dump brings the bug-report offer once
// the window is up, the splitter's position is stored and saved, and the tab order.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "app/log/log_file.h"
#include "app/settings/settings_load_save.h"
#include "app/settings/settings_record.h"
#include "platform/hand_over.h"
#include "shell/gui/main_window.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "tests/shell/gui/main_window_fixture.h"
#include "tests/test_support.h"
#include "ui/controls/link_button.h"
#include "ui/controls/push_button.h"
#include "ui/controls/switch.h"
#include "ui/convert_page/convert_page.h"
#include "ui/dpi/ui_fonts.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using main_window_fixture::WaitUntil;

// Fixture of the start-up tests. The constructor puts three small messages on disk before a test
// body runs, so a test can pass them on at once. Each test builds its own window from Options(),
// shows it, in most cases calls initialise, and then waits with WaitUntil for what arrives through
// the event loop. The window is a local of the test, so it is gone before the settings, the store
// and the folder of the fixture.
class MainWindowStartup : public main_window_fixture::MainWindowFixture {
protected:
    MainWindowStartup() {
        for (const char* name : {"a.eml", "b.eml", "c.eml"}) {
            test_support::WriteFile(temp_.path() / name, "Subject: hello\r\n\r\nbody\r\n");
            files.push_back(temp_.path() / name);
        }
    }

    // In name order: files[0] is a.eml, files[1] is b.eml and files[2] is c.eml. The first test
    // sends them over different routes by index.
    std::vector<fs::path> files;
};

// Four rows must come out of three routes: a.eml named on the command line, d.eml found by
// scanning the folder, b.eml and c.eml over the socket. The name note.txt must add no row, or the
// count would pass four.
TEST_F(MainWindowStartup, ListsTheCommandLineAndTheHandedOverMessagesAndOffersTheCrashReport) {
    const fs::path folder = app::GetLogFolder();
    // With an empty folder the dump's path would be relative and land in the working directory.
    ASSERT_FALSE(folder.empty());
    // The dump has to lie there before the window starts, because start-up is when it is looked
    // for.
    test_support::WriteFile(folder / "crash-20261230-101500.dmp", "MDMP");
    const fs::path socket = temp_.path() / "postrel.sock";

    shell::CGendrakeDlg window(Options());
    window.show();
    std::string error;
    // A folder and a file of another kind on the command line: the folder is scanned.
    fs::create_directories(temp_.path() / "sub");
    test_support::WriteFile(temp_.path() / "sub" / "d.eml", "Subject: d\r\n\r\nd\r\n");
    ASSERT_TRUE(window.initialise({files[0], temp_.path() / "note.txt", temp_.path() / "sub"},
                                  socket, error))
        << error;
    EXPECT_EQ(offers, 0);  // after the window is up, not during its start-up

    platform::HandOverClientOptions quick;
    quick.firstWait = 0ms;
    // The client sends from its own thread, which leaves this one free to run the window while it
    // waits. The references stay valid even if the assertion below ends the test early: the future
    // of std::async waits for its thread when it is destroyed, and it goes before the locals it
    // uses.
    auto delivered = std::async(std::launch::async, [&] {
        return platform::HandOverPaths(socket, {files[1], files[2]}, quick);
    });
    ASSERT_TRUE(WaitUntil([&] { return window.messageList()->model().Paths().size() == 4; }));
    // get() blocks this thread, so it comes only after all four rows have been seen.
    const platform::HandOverResult handedOver = delivered.get();
    EXPECT_EQ(handedOver.delivered, 2u) << (handedOver.errors.empty() ? "" : handedOver.errors[0]);
    const auto& listed = window.messageList()->model().Paths();
    // Only the first place is pinned. The folder's message and the handed-over ones are searched
    // for, as their order among each other is not part of the test.
    EXPECT_EQ(listed[0], files[0]);
    EXPECT_NE(std::find(listed.begin(), listed.end(), temp_.path() / "sub" / "d.eml"),
              listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), files[2]), listed.end());

    ASSERT_TRUE(WaitUntil([&] { return offers > 0; }));
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(offeredTo, &window);
    EXPECT_NE(LogText().find("| crash.offer | prev session ended with a dump"), std::string::npos);

    window.close();  // stops serving: the socket file goes
    // symlink_status looks at the directory entry itself, so the check is about the name being
    // gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(socket)));
    EXPECT_FALSE(window.workersActive());
}

// The drag is played with hand-made mouse events. Layout and settings record must follow each
// move, while the save is counted only at the release.
TEST_F(MainWindowStartup, TheSplitterStoresThePreviewHeightAndSavesItWhenReleased) {
    shell::CGendrakeDlg window(Options());
    window.resize(1200, 900);
    window.show();
    std::string error;
    ASSERT_TRUE(window.initialise(files, {}, error));
    ASSERT_TRUE(WaitUntil([&] { return !window.shellGeometry().Layout().splitterBar.IsEmpty(); }));
    const shell::Rect splitter = window.shellGeometry().Layout().splitterBar;
    const int previewBefore = window.shellGeometry().Layout().previewPane.Height();
    QWidget* surface = window.centralWidget();
    // The layout's rectangles are used as coordinates of the central widget. The point is 2 below
    // the bar's top edge, so the press lands on the bar.
    const QPoint press(splitter.left + 100, splitter.top + 2);
    // The changing button is the left one throughout; buttons is the state after the event, so the
    // release passes NoButton.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
    };
    const int savesBefore = saves;
    send(QEvent::MouseButtonPress, press, Qt::LeftButton);
    // The pane lies under the bar, so moving up makes it taller: from y = top + 2 to top - 48 adds
    // 50 to its height.
    send(QEvent::MouseMove, press - QPoint(0, 50), Qt::LeftButton);
    EXPECT_EQ(window.shellGeometry().Layout().previewPane.Height(), previewBefore + 50);
    EXPECT_EQ(settings.ui_mail_preview_h, previewBefore + 50);
    EXPECT_EQ(saves, savesBefore);  // saved at the end of the drag only

    // Far above the pane's room: the shell keeps the list its least height.
    send(QEvent::MouseMove, QPoint(press.x(), 0), Qt::LeftButton);
    const shell::ShellLayout& layout = window.shellGeometry().Layout();
    EXPECT_GE(layout.previewPane.Height(), 1);
    EXPECT_GE(layout.listPane.Height(), 96);
    // The record holds the height the layout allowed, not the one the pointer asked for.
    EXPECT_EQ(settings.ui_mail_preview_h, layout.previewPane.Height());
    send(QEvent::MouseButtonRelease, QPoint(press.x(), 0), Qt::NoButton);
    EXPECT_EQ(saves, savesBefore + 1);
}

// The tool row is checked for direct neighbours, the side card only for the order in which its
// controls are reached.
TEST_F(MainWindowStartup, TheFocusGoesThroughTheControlsInTheWindowsOrder) {
    shell::CGendrakeDlg window(Options());
    window.show();
    std::string error;
    ASSERT_TRUE(window.initialise(files, {}, error));
    ASSERT_TRUE(
        WaitUntil([&] { return window.toolButton(shell::kRemoveAllCommand)->isVisible(); }));
    const std::vector<QWidget*> order = {window.toolButton(shell::kAddFilesCommand),
                                         window.toolButton(shell::kAddFolderCommand),
                                         window.toolButton(shell::kRemoveSelectedCommand),
                                         window.toolButton(shell::kRemoveAllCommand)};
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_EQ(order[i - 1]->nextInFocusChain(), order[i]) << i;
    }
    // The side card: destination, Browse, the switch, Start, Options in this order.
    QWidget* at = window.destinationBox();
    std::vector<QWidget*> reached;
    // The focus chain is a ring that also holds widgets between the wanted ones, so the walk skips
    // those. The limit of 60 steps ends it when a control is missing; the size check below then
    // fails before anything is indexed.
    for (int step = 0; step < 60 && reached.size() < 4; ++step) {
        at = at->nextInFocusChain();
        if (at == window.keepStructureBox() || at == window.startButton() ||
            at->objectName() == QStringLiteral("browse") ||
            at->objectName() == QStringLiteral("options")) {
            reached.push_back(at);
        }
    }
    ASSERT_EQ(reached.size(), 4u);
    EXPECT_EQ(reached[0]->objectName(), QStringLiteral("browse"));
    EXPECT_EQ(reached[1], window.keepStructureBox());
    EXPECT_EQ(reached[2], window.startButton());
    EXPECT_EQ(reached[3]->objectName(), QStringLiteral("options"));
}

}  // namespace

namespace {

TEST_F(MainWindowStartup, TheSettingsPageScrollsToKeepTheFocusedControlInView) {
    shell::CGendrakeDlg window(Options());
    window.show();
    window.resize(1000, 100);  // held at the minimum height: the page is taller than its panel
    ASSERT_TRUE(WaitUntil([&] { return window.convertPage()->isVisible(); }));
    // A QScrollArea keeps its page inside its viewport, so the area is the page's parent's parent.
    auto* area = qobject_cast<QScrollArea*>(window.convertPage()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    // If the page fitted, the bar could not move and the checks below would say nothing.
    ASSERT_GT(window.convertPage()->height(), area->viewport()->height());
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);

    QWidget* last = window.convertPage()->MoreOptionsLink();
    last->setFocus();
    QCoreApplication::processEvents();
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    // In viewport coordinates 0 is the upper visible edge, so the two checks together ask for the
    // whole control in view, not just a part.
    const QPoint top = last->mapTo(area->viewport(), QPoint(0, 0));
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + last->height(), area->viewport()->height());
    window.grab().save(QStringLiteral(POSTREL_BUILD_DIR "/main_window_short.png"));
}

// The expected steps are derived from the row height. With a line of 20 and a viewport of 300, a
// single step is 40 and a page step 260, which keeps two lines of the old view.
TEST_F(MainWindowStartup, TheSettingsPageScrollsByLinesOfTheUiFont) {
    shell::CGendrakeDlg window(Options());
    window.show();
    window.resize(1000, 100);
    ASSERT_TRUE(WaitUntil([&] { return window.convertPage()->isVisible(); }));
    auto* area = qobject_cast<QScrollArea*>(window.convertPage()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    const int line = ui::UiRowHeight(96);
    const int viewport = area->viewport()->height();
    ASSERT_GT(viewport, 2 * line);
    // Leaves room below, so that the notch down is not cut short by the end of the page.
    ASSERT_GT(bar->maximum(), 4 * line);
    EXPECT_EQ(bar->singleStep(), 2 * line);
    EXPECT_EQ(bar->pageStep(), viewport - 2 * line);

    // A notch of the wheel scrolls the system's wheel lines of one text line each.
    const int systemLines = QApplication::wheelScrollLines();
    QApplication::setWheelScrollLines(2);
    const auto turn = [&](int delta) {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &wheel);
    };
    // Qt counts 120 units for one notch, and a negative delta scrolls down: one notch at two lines
    // each gives 2 * line.
    turn(-120);
    EXPECT_EQ(bar->value(), 2 * line);
    // Two notches up ask for four lines with only two to go back, so the bar must stop at 0.
    turn(240);
    EXPECT_EQ(bar->value(), 0);
    QApplication::setWheelScrollLines(systemLines);
}

}  // namespace

namespace {

TEST_F(MainWindowStartup, TypingACombinedNameSavesOnceAfterTheLastKey) {
    shell::CGendrakeDlg window(Options());
    window.show();
    QLineEdit* name = window.convertPage()->NameEdit();
    const int savesBefore = saves;
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("abc"));
    EXPECT_EQ(saves, savesBefore);  // the record has it; the file is written a moment later
    ASSERT_TRUE(WaitUntil([&] { return saves > savesBefore; }, 3000));
    // The first save has been seen; this further wait would catch a second one that an earlier key
    // had left pending.
    QTest::qWait(700);
    EXPECT_EQ(saves, savesBefore + 1);
    window.close();  // nothing left pending, and the program's end writes the file
    EXPECT_EQ(saves, savesBefore + 1);
}

// The close leaves the window's values in the store and writes nothing; the program's one save
// as it ends writes them with the rest of the settings.
TEST_F(MainWindowStartup, ACloseLeavesTheWindowsValuesToTheOneSaveAtTheEnd) {
    const fs::path chosen = temp_.path() / "out";
    fs::create_directories(chosen);
    auto options = Options();
    // Replaces the fixture's callback with one that really writes to the store, so a save made by
    // the close would show in store.saveCount.
    options.saveSettings = [this] { app::SaveSettings(settings, store, "/usr/bin/postrel"); };
    shell::CGendrakeDlg window(std::move(options));
    window.show();
    window.destinationBox()->setEditText(QString::fromStdString(chosen.string()));
    settings.eml_format = 2;
    const int savesBefore = store.saveCount;
    window.close();
    EXPECT_EQ(store.saveCount, savesBefore);
    ASSERT_TRUE(app::SaveSettings(settings, store, "/usr/bin/postrel"));
    EXPECT_EQ(store.saveCount, savesBefore + 1);
    EXPECT_EQ(store.saved().at("LastDir"), platform::SettingValue::String(chosen.u16string()));
    EXPECT_EQ(store.saved().at("eml_format"), platform::SettingValue::Dword(2));
    // The test never touched this value, so its presence shows that the whole record was written.
    EXPECT_TRUE(store.saved().contains("Locale"));
}

TEST_F(MainWindowStartup, ClosingSavesTheDestinationThatTheNextStartShows) {
    const fs::path chosen = temp_.path() / "chosen folder";
    fs::create_directories(chosen);
    {
        shell::CGendrakeDlg window(Options());
        window.show();
        EXPECT_EQ(window.destinationBox()->currentIndex(), 0);  // next to the originals
        window.destinationBox()->setEditText(QString::fromStdString(chosen.string()));
        window.close();
        // Must follow the close, which is what puts the destination into the settings.
        ASSERT_TRUE(app::SaveSettings(settings, store, "/usr/bin/postrel"));  // as the program ends
    }
    // A fresh record, so the folder can reach it only from the store. It is declared before the
    // window, which keeps a pointer to it.
    app::SettingsRecord later;
    auto options = Options();
    options.settings = &later;
    shell::CGendrakeDlg window(std::move(options));
    EXPECT_EQ(later.LastDir, chosen);
    EXPECT_EQ(window.destinationBox()->currentText(), QString::fromStdString(chosen.string()));
    // The fixed first entry and the remembered folder, with no duplicate.
    EXPECT_EQ(window.destinationBox()->count(), 2);
}

}  // namespace
