// The main window as a user first meets it: started empty, then a message handed over; on the
// screen it opens on (the same test runs again on a 1600 x 1000 screen at scales 1.5 and 2);
// "More options" opened; the tab order; Remove; the subfolders switch; Browse; and Options closed
// with Cancel. Screenshots go into the build folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/texts/locale_manager.h"
#include "platform/hand_over.h"
#include "shell/gui/main_window.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_empty_state.h"
#include "shell/gui/message_list_model.h"
#include "shell/preview/current_message_preview.h"
#include "shell/preview/preview_host.h"
#include "tests/shell/gui/main_window_fixture.h"
#include "tests/test_support.h"
#include "ui/controls/link_button.h"
#include "ui/controls/push_button.h"
#include "ui/controls/switch.h"
#include "ui/convert_page/convert_page.h"
#include "ui/settings_dialog/options_dialog.h"
#include "ui/texts/language_events.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using main_window_fixture::WaitUntil;

// Saved as name.png, or name_scale_S.png when the test runs at the scale S.
void SaveScreenshot(QWidget& window, const QString& name) {
    const char* scale = std::getenv("QT_SCALE_FACTOR");
    const QString suffix =
        scale != nullptr ? QStringLiteral("_scale_") + QString::fromUtf8(scale) : QString();
    EXPECT_TRUE(window.grab().save(QStringLiteral(POSTREL_BUILD_DIR "/") + name + suffix + ".png"));
}

class MainWindowFirstUse : public main_window_fixture::MainWindowFixture {
protected:
    MainWindowFirstUse() {
        for (const char* name : {"a.eml", "b.eml", "c.eml"}) {
            test_support::WriteFile(temp_.path() / name, "Subject: hello\r\n\r\nbody\r\n");
            files.push_back(temp_.path() / name);
        }
    }

    // The fixture's options with the warnings recorded.
    shell::MainWindowOptions RecordingOptions() {
        shell::MainWindowOptions options = Options();
        options.message = [this](shell::MessageKind, const QString&, const QString& text) {
            warnings.push_back(text);
        };
        return options;
    }

    // Shows the window with the files listed and waits for its first layout with them.
    static void ShowWithFiles(shell::CGendrakeDlg& window, const std::vector<fs::path>& listed) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        std::string error;
        ASSERT_TRUE(window.initialise(listed, {}, error));
        ASSERT_TRUE(WaitUntil([&] {
            return window.messageList()->model().Paths().size() == listed.size() &&
                   (listed.empty() || (window.toolButton(shell::kRemoveAllCommand)->isVisible() &&
                                       window.messageList()->emptyState()->isHidden()));
        }));
    }

    std::vector<fs::path> files;
    std::vector<QString> warnings;
};

// Started the usual way, with no files: the preview is made in its band at once and warns of
// nothing; the first message handed over is shown in it.
TEST_F(MainWindowFirstUse, AnEmptyStartMakesThePreviewAndAHandOverShowsTheFirstMessage) {
    auto host = std::make_unique<main_window_fixture::RecordingPreviewHost>();
    main_window_fixture::RecordingPreviewHost* pane = host.get();
    auto options = RecordingOptions();
    options.previewHost = std::move(host);
    options.pages = std::make_unique<main_window_fixture::NamedPages>(temp_.path() / "pages");
    shell::CGendrakeDlg window(std::move(options));
    const fs::path socket = temp_.path() / "postrel.sock";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::string error;
    ASSERT_TRUE(window.initialise({}, socket, error)) << error;
    ASSERT_TRUE(WaitUntil([&] { return pane->creates > 0; }));
    QTest::qWait(50);
    EXPECT_TRUE(pane->created);
    EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
    EXPECT_FALSE(window.previewUnavailable());
    EXPECT_EQ(LogText().find("preview.unavailable"), std::string::npos);
    SaveScreenshot(window, QStringLiteral("main_window_empty_start"));

    platform::HandOverClientOptions quick;
    quick.firstWait = 0ms;
    auto delivered = std::async(std::launch::async,
                                [&] { return platform::HandOverPaths(socket, {files[1]}, quick); });
    ASSERT_TRUE(WaitUntil([&] { return !pane->shown.empty(); }));
    EXPECT_EQ(delivered.get().delivered, 1u);
    EXPECT_EQ(pane->shown.stem(), "b");
    const shell::ShellLayout& layout = window.shellGeometry().Layout();
    EXPECT_FALSE(layout.previewPane.IsEmpty());
    EXPECT_EQ(pane->area.height(), layout.previewPane.Height());
    EXPECT_EQ(pane->creates, 1);
    EXPECT_TRUE(warnings.empty());
    QTest::qWait(50);
    SaveScreenshot(window, QStringLiteral("main_window_handed_over"));
}

// On any screen, also a small one at a large scale, the window and its least size fit the work
// area, and the controls of the side card lie on the screen.
TEST_F(MainWindowFirstUse, TheWindowAndItsLeastSizeFitTheWorkArea) {
    shell::CGendrakeDlg window(Options());
    ShowWithFiles(window, files);
    QTest::qWait(50);
    const QRect work = window.screen()->availableGeometry();
    EXPECT_TRUE(work.contains(window.frameGeometry()))
        << window.frameGeometry().width() << " x " << window.frameGeometry().height() << " on "
        << work.width() << " x " << work.height();
    const QSize frame = window.frameGeometry().size() - window.size();
    EXPECT_LE(window.minimumSizeHint().width() + frame.width(), work.width());
    EXPECT_LE(window.minimumSizeHint().height() + frame.height(), work.height());

    // Held at its least size, it still fits.
    window.resize(100, 100);
    QTest::qWait(50);
    EXPECT_LE(window.width() + frame.width(), work.width());
    EXPECT_LE(window.height() + frame.height(), work.height());
    window.resize(work.size() - frame);
    QTest::qWait(50);

    auto* options = window.findChild<ui::CUiPushButton*>(QStringLiteral("options"));
    ASSERT_NE(options, nullptr);
    for (QWidget* control : std::initializer_list<QWidget*>{
             window.startButton(), options, window.destinationBox(), window.keepStructureBox()}) {
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_TRUE(control->isVisible()) << control->metaObject()->className();
        EXPECT_TRUE(work.contains(onScreen)) << control->metaObject()->className();
    }
    SaveScreenshot(window, QStringLiteral("main_window_on_screen"));
}

// "More options" makes the page taller: the window grows for it, within the work area; the page
// scrolls only when the work area has no more room.
TEST_F(MainWindowFirstUse, MoreOptionsGrowsTheWindowWithinTheWorkArea) {
    shell::CGendrakeDlg window(Options());
    ShowWithFiles(window, files);
    const QRect work = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.size();
    window.resize(std::min(1000, work.width() - frame.width()),
                  std::min(700, work.height() - frame.height()));
    window.move(work.topLeft());
    QTest::qWait(50);
    const int before = window.height();
    const bool room = window.frameGeometry().bottom() < work.bottom();
    window.convertPage()->MoreOptionsLink()->click();
    if (room) {
        ASSERT_TRUE(WaitUntil([&] { return window.height() > before; }, 3000));
    }
    QTest::qWait(50);
    EXPECT_TRUE(work.contains(window.frameGeometry()));
    auto* area = qobject_cast<QScrollArea*>(window.convertPage()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    if (window.frameGeometry().bottom() < work.bottom()) {
        EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(window.convertPage()->height(), area->viewport()->height());
    }
    SaveScreenshot(window, QStringLiteral("main_window_more_options"));
}

// Tab goes from the list through the convert page to the destination, with no stop that shows
// nothing.
TEST_F(MainWindowFirstUse, TabGoesFromTheListThroughTheConvertPageToTheDestination) {
    shell::CGendrakeDlg window(Options());
    ShowWithFiles(window, files);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTreeView* list = window.messageList()->reportView();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), list);
    std::vector<QWidget*> reached;
    for (int step = 0; step < 40; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == window.destinationBox() || window.destinationBox()->isAncestorOf(focused))
            break;
        reached.push_back(focused);
    }
    ASSERT_FALSE(reached.empty());
    for (QWidget* stop : reached) {
        EXPECT_TRUE(window.convertPage()->isAncestorOf(stop))
            << stop->metaObject()->className() << " " << stop->objectName().toStdString() << " "
            << (stop->parentWidget() ? stop->parentWidget()->metaObject()->className() : "");
        EXPECT_EQ(qobject_cast<QScrollArea*>(stop), nullptr);
    }
    EXPECT_TRUE(window.destinationBox()->hasFocus() ||
                window.destinationBox()->isAncestorOf(QApplication::focusWidget()));
}

// After Remove the row that took the removed one's place is selected and the list keeps the
// focus, so that the next Space or Delete acts on a row, not on "Clear all".
TEST_F(MainWindowFirstUse, RemoveSelectsTheNextRowAndKeepsTheFocusInTheList) {
    shell::CGendrakeDlg window(Options());
    ShowWithFiles(window, files);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTreeView* list = window.messageList()->reportView();
    const struct {
        int selected;
        fs::path expected;                       // the selected row's file after Remove
    } cases[] = {{1, files[2]}, {1, files[0]}};  // the middle row, then the last one
    for (const auto& c : cases) {
        list->selectionModel()->setCurrentIndex(
            list->model()->index(c.selected, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ui::CUiPushButton* remove = window.toolButton(shell::kRemoveSelectedCommand);
        remove->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(window.messageList()->SelectedRows().size(), 1u);
        EXPECT_EQ(window.messageList()->FirstSelectedPath(), c.expected);
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_TRUE(remove->isEnabled());
    }
}

TEST_F(MainWindowFirstUse, TheSubfoldersSwitchHasItsTrackOnTheLeft) {
    shell::CGendrakeDlg window(Options());
    EXPECT_TRUE(window.keepStructureBox()->TrackOnLeft());
}

// Browse opens at the folder in the destination box.
TEST_F(MainWindowFirstUse, BrowseOpensAtTheDestinationBoxsFolder) {
    const fs::path chosen = temp_.path() / "chosen";
    fs::create_directories(chosen);
    shell::CGendrakeDlg window(Options());
    window.show();
    window.destinationBox()->setEditText(QString::fromStdString(chosen.string()));
    QString opened;
    QTimer::singleShot(50, [&opened] {
        if (auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            opened = picker->directory().absolutePath();
            picker->reject();
        }
    });
    window.action(shell::kBrowseCommand)->trigger();
    EXPECT_EQ(opened, QString::fromStdString(chosen.string()));
    EXPECT_EQ(window.destinationBox()->currentText(), QString::fromStdString(chosen.string()));
}

// Options closed with Cancel leaves every text as it is; only a language change re-texts.
TEST_F(MainWindowFirstUse, OptionsClosedWithCancelReTextsNothing) {
    test_support::WriteFile(temp_.path() / "Testish.lan",
                            "\xEF\xBB\xBF"
                            "APP_LANGUAGE=Testish\nAPP_NAME=Postrel Testish\n");
    app::LocaleManager texts(temp_.path());
    auto options = Options();
    options.texts = &texts;
    shell::CGendrakeDlg window(std::move(options));
    window.show();
    const QString title = window.windowTitle();
    // The texts change under the window without telling it, as they would not in use: a
    // re-texting window would take them.
    texts.SetLanguage(u"Testish");
    QTimer::singleShot(50, [] {
        if (auto* dialog = qobject_cast<ui::COptionsDlg*>(QApplication::activeModalWidget())) {
            QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
        }
    });
    window.action(shell::kOptionsCommand)->trigger();
    EXPECT_EQ(window.windowTitle(), title);

    ui::NotifyUiLanguageChanged();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Postrel Testish"));
}

// The preview's drawing surface can make Qt create the window's own anew after the crash offer
// opened; the offer's dialog is then made the new window's again and stays over it.
TEST_F(MainWindowFirstUse, ADialogOpenWhenTheWindowIsMadeAnewStaysOverIt) {
    shell::CGendrakeDlg window(Options());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QDialog offer(&window);
    offer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&offer));
    offer.windowHandle()->setTransientParent(nullptr);  // as after the old window went
    QEvent made(QEvent::WinIdChange);
    QCoreApplication::sendEvent(&window, &made);
    EXPECT_EQ(offer.windowHandle()->transientParent(), window.windowHandle());
    EXPECT_TRUE(offer.isVisible());
}

}  // namespace
