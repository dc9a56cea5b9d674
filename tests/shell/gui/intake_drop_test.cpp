/*
 * Feeds files and folders to the main window by drop, command line, hand-over socket and direct
 * intake calls, and checks what its list, counter and wait window show. Files named directly are
 * listed at once, while folders are scanned and their files arrive through the event loop, so
 * tests wait until no scan is running before they compare. The fixture's tree mixes message files
 * with others, and one name holds a byte that is not valid UTF-8, which has to survive the whole
 * way. The last two tests need no main window and check the file dialog's setup and the conversion
 * of dropped addresses.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPoint>
#include <QTreeView>
#include <QUrl>

#include <chrono>
#include <functional>
#include <future>

#include "platform/hand_over.h"
#include "shell/gui/drop_handler.h"
#include "shell/gui/file_dialog_add_files.h"
#include "shell/gui/main_window.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "shell/gui/wait_window.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/shell/gui/main_window_fixture.h"
#include "tests/test_support.h"
#include "ui/controls/push_button.h"
#include "ui/controls/title_block.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using main_window_fixture::WaitUntil;
using shell::MessageList;

// Encodes the raw bytes of the path, so a name that is not valid UTF-8 survives: the byte 0xFF
// becomes %FF, where a detour through QString could lose it. The slash is exempt so that the path
// keeps its separators.
QUrl FileUrl(const fs::path& path) {
    return QUrl::fromEncoded(QByteArray("file://") +
                             QByteArray::fromStdString(path.native()).toPercentEncoding("/"));
}

QString Shown(const fs::path& path) { return QFile::decodeName(path.c_str()); }

// A tree to drop from: two files, one of them no message, and a folder with a subfolder.
class IntakeOnTheMainWindow : public main_window_fixture::MainWindowFixture {
protected:
    IntakeOnTheMainWindow() {
        // Only the names ending in .eml, in whatever case, may reach the list: top.EML, one.eml,
        // three.Eml and the one with the odd byte. The text file and two.msg are there to be
        // passed over.
        for (const char* name : {"top.EML", "notes.txt", "box/one.eml", "box/two.msg",
                                 "box/inner/three.Eml", "box/inner/bytes \xff.eml"}) {
            fs::create_directories((temp_.path() / name).parent_path());
            test_support::WriteFile(temp_.path() / name, "x");
        }
    }

    // Sends a drag of the addresses and then their drop to the widget under the point, as Qt
    // does; what that widget does not take goes on to its parents.
    static bool Drop(QWidget& window, QPoint at, const QList<QUrl>& urls) {
        QWidget* target = window.childAt(at);
        // childAt gives null where no child lies under the point; the window itself is the target
        // then.
        if (target == nullptr) target = &window;
        // Drag and drop events carry positions relative to the widget that receives them, not to
        // the window.
        const QPoint local = target->mapFrom(&window, at);
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // A drag that nobody accepted is never followed by a drop, so the helper stops here as
        // well.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(local), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    static QStringList Listed(const shell::CGendrakeDlg& window) {
        QStringList shown;
        for (const fs::path& path : window.messageList()->model().Paths()) shown << Shown(path);
        return shown;
    }
};

TEST_F(IntakeOnTheMainWindow, ADropOfFilesAndFoldersOnTheListListsTheirMessageFiles) {
    shell::CGendrakeDlg window(Options());
    std::string error;
    ASSERT_TRUE(window.initialise({}, {}, error));
    window.show();
    EXPECT_TRUE(window.acceptDrops());
    MessageList* list = window.messageList();
    // Taken after show(), once the list has its place in the window, and given in window
    // coordinates, as Drop expects.
    const QPoint overList = list->mapTo(&window, list->rect().center());

    const fs::path root = temp_.path();
    // One local address is enough for the drag to be taken; the web address in it is ignored.
    // top.EML comes last in the drop but first in the list, because the folder ahead of it has to
    // be scanned.
    ASSERT_TRUE(Drop(window, overList,
                     {FileUrl(root / "notes.txt"), FileUrl(root / "box"),
                      QUrl("https://example.org/a.eml"), FileUrl(root / "top.EML")}));
    // The files at once, the folder's when its scan has ended.
    EXPECT_EQ(Listed(window), QStringList{Shown(root / "top.EML")});
    ASSERT_TRUE(WaitUntil([&] { return window.intake().ScansRunning() == 0; }));
    // The scan lists the subfolder's files before the folder's own.
    EXPECT_EQ(Listed(window),
              (QStringList{
                  Shown(root / "top.EML"), Shown(root / "box" / "inner" / "bytes \xff.eml"),
                  Shown(root / "box" / "inner" / "three.Eml"), Shown(root / "box" / "one.eml")}));

    // Nothing local in the drag: it is not taken.
    EXPECT_FALSE(Drop(window, overList, {QUrl("https://example.org/b.eml")}));
    EXPECT_EQ(Listed(window).size(), 4);
}

TEST_F(IntakeOnTheMainWindow, CommandLineAndHandedOverPathsGoThroughTheIntake) {
    const auto socket = temp_.path() / "postrel.sock";
    shell::CGendrakeDlg window(Options());
    const fs::path root = temp_.path();
    std::string error;
    ASSERT_TRUE(window.initialise({root / "top.EML", root / "notes.txt"}, socket, error)) << error;
    EXPECT_EQ(Listed(window), QStringList{Shown(root / "top.EML")});

    platform::HandOverClientOptions quick;
    quick.firstWait = 0ms;
    // The sender runs on its own thread so that this one can go on processing the window's events,
    // which take the paths in. Its result is fetched only after they have arrived.
    auto delivered = std::async(std::launch::async, [&] {
        return platform::HandOverPaths(socket, {root / "box" / "inner", root / "notes.txt"}, quick)
            .delivered;
    });
    // Three rows are top.EML and the two files of box/inner. They can be in the list before the
    // scan has reported its end, hence the second wait below.
    ASSERT_TRUE(WaitUntil([&] { return Listed(window).size() == 3; }));
    EXPECT_EQ(delivered.get(), 2u);  // both confirmed; the text file is passed over silently
    ASSERT_TRUE(WaitUntil([&] { return window.intake().ScansRunning() == 0; }));
    EXPECT_EQ(Listed(window), (QStringList{Shown(root / "top.EML"),
                                           Shown(root / "box" / "inner" / "bytes \xff.eml"),
                                           Shown(root / "box" / "inner" / "three.Eml")}));
    auto* wait = window.findChild<shell::WaitWindow*>();
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(wait->isVisible());  // hidden again once the scan ended
}

TEST_F(IntakeOnTheMainWindow, ClosingTheWindowStopsItsScans) {
    // Together with the pause per file, 300 extra files keep the scan busy long enough for the
    // window to close in the middle of it.
    for (int i = 0; i < 300; ++i) {
        test_support::WriteFile(temp_.path() / "box" / ("m" + std::to_string(i) + ".eml"), "");
    }
    shell::MainWindowOptions options = Options();
    options.scanWaitPerFile = shell::kFolderScanWaitPerFile;  // the program's pause per file
    shell::CGendrakeDlg window(std::move(options));
    window.show();
    std::string error;
    ASSERT_TRUE(window.initialise({temp_.path() / "box"}, {}, error));
    EXPECT_EQ(window.intake().ScansRunning(), 1u);
    auto* wait = window.findChild<shell::WaitWindow*>();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->isVisible());
    window.close();
    // No events are processed between close() and these checks, so closing itself must have
    // stopped the scan and hidden the wait window.
    EXPECT_EQ(window.intake().ScansRunning(), 0u);
    EXPECT_FALSE(wait->isVisible());
    EXPECT_FALSE(window.workersActive());
    // The count is taken after closing and compared again once the queue has run: rows still on
    // their way must not be added to a closed window.
    const int listed = Listed(window).size();
    QCoreApplication::processEvents();
    EXPECT_EQ(Listed(window).size(), listed);
    // A scan that ran to its end would have listed at least the 300 files written above, so a
    // smaller count shows it was cut short.
    EXPECT_LT(listed, 300);
}

// The rows of a scan come into the list in groups of ten, each group one insertion that the
// views lay out and paint once, not once for every row.
TEST_F(IntakeOnTheMainWindow, AScanOfManyFilesReachesTheListTenRowsAtATime) {
    fs::create_directories(temp_.path() / "many");
    for (int i = 0; i < 95; ++i) {
        test_support::WriteFile(temp_.path() / "many" / ("m" + std::to_string(i) + ".eml"), "");
    }
    shell::CGendrakeDlg window(Options());
    window.show();
    std::string error;
    ASSERT_TRUE(window.initialise({}, {}, error));
    const shell::MessageListModel& model = window.messageList()->model();
    std::vector<int> inserted;
    // Connected before the scan starts, so no group is missed. The signal gives the first and last
    // row inclusively: rows 0 to 9 make 9 - 0 + 1 = 10.
    QObject::connect(
        &model, &QAbstractItemModel::rowsInserted,
        [&](const QModelIndex&, int first, int last) { inserted.push_back(last - first + 1); });
    window.intake().AddFolder(temp_.path() / "many", false);
    ASSERT_TRUE(WaitUntil([&] { return window.intake().ScansRunning() == 0; }));
    // 95 files make nine full groups and a rest of 5, which must still be delivered when the scan
    // ends.
    EXPECT_EQ(inserted, (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 5}));
    EXPECT_EQ(model.rowCount(), 95);
    // The first row of the list is selected, as after a single file.
    EXPECT_EQ(window.messageList()->SelectedRows(), std::vector<int>{0});
}

// The counter over the list and the Start button's count, step by step: each add, remove and
// clear changes them by what it added or took away.
TEST_F(IntakeOnTheMainWindow, TheFileCounterFollowsEveryAddRemoveAndClear) {
    const fs::path root = temp_.path();
    const fs::path a = root / "a.eml", b = root / "b.eml", c = root / "c.eml";
    // The three sizes differ, so the total in the subtitle tells which file was added or removed,
    // not just how many.
    test_support::WriteFile(a, std::string(100, 'a'));
    test_support::WriteFile(b, std::string(200, 'b'));
    test_support::WriteFile(c, std::string(300, 'c'));
    fs::create_directories(root / "scan");
    for (int i = 0; i < 25; ++i) {
        test_support::WriteFile(root / "scan" / ("s" + std::to_string(i) + ".eml"), "0123456789");
    }
    shell::CGendrakeDlg window(Options());
    window.show();
    std::string error;
    ASSERT_TRUE(window.initialise({}, {}, error));
    MessageList& list = *window.messageList();

    // Replaces the selection with the given rows. The numbers are positions at the time of the
    // call, so each step has to count from what the steps before it left.
    auto select = [&](std::vector<int> rows) {
        QItemSelectionModel& selection = *list.reportView()->selectionModel();
        selection.clearSelection();
        for (int row : rows) {
            selection.select(list.model().index(row, 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    };
    // The steps build on each other and cannot be reordered: each expected text is the running
    // total after that step.
    const struct {
        const char* step;
        std::function<void()> act;
        QString subtitle;
        QString start;
    } steps[] = {
        {"nothing listed", [] {}, "No files yet", "Convert messages"},
        {"three files",
         [&] {
             window.intake().AddFiles({a, b, c}, shell::IntakeRoute::FileDialog);
         },
         "3 files · 600 bytes", "Convert 3 messages"},
        {"one of them again",
         [&] { window.intake().AddFiles({a}, shell::IntakeRoute::FileDialog); },
         "4 files · 700 bytes", "Convert 4 messages"},
        {"a message file that is gone",
         [&] { window.intake().AddFiles({root / "gone.eml"}, shell::IntakeRoute::FileDialog); },
         "5 files · 700 bytes", "Convert 5 messages"},
        {"remove b",
         [&] {
             // The rows are now a, b, c, a, gone. Removing row 1 takes away b: 700 - 200 = 500
             // bytes.
             select({1});
             window.action(shell::kRemoveSelectedCommand)->trigger();
         },
         "4 files · 500 bytes", "Convert 4 messages"},
        {"remove both rows of a and the gone one",
         [&] {
             // The rows are now a, c, a, gone. The selection has a gap, and only c with its 300
             // bytes stays, which also brings out the singular texts.
             select({0, 2, 3});
             window.action(shell::kRemoveSelectedCommand)->trigger();
         },
         "1 file · 300 bytes", "Convert 1 message"},
        {"clear", [&] { window.action(shell::kRemoveAllCommand)->trigger(); }, "No files yet",
         "Convert messages"},
        {"a scan",
         [&] {
             // 25 files of 10 bytes make 250 bytes; the counter has to follow rows that come in
             // groups just as it follows single ones. Adding c in the next step gives 250 + 300 =
             // 550.
             window.intake().AddFolder(root / "scan", false);
             ASSERT_TRUE(WaitUntil([&] { return window.intake().ScansRunning() == 0; }));
         },
         "25 files · 250 bytes", "Convert 25 messages"},
        {"c after the scan", [&] { window.intake().AddFiles({c}, shell::IntakeRoute::FileDialog); },
         "26 files · 550 bytes", "Convert 26 messages"},
        {"clear again", [&] { window.action(shell::kRemoveAllCommand)->trigger(); }, "No files yet",
         "Convert messages"},
    };
    for (const auto& step : steps) {
        step.act();
        // Lets updates still waiting in the event queue reach the title and the button before they
        // are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(window.titleBlock()->Subtitle(), step.subtitle) << step.step;
        EXPECT_EQ(window.startButton()->text(), step.start) << step.step;
    }
}

TEST(IntakeFileDialog, TheDialogPicksSeveralMessageFilesWithTheProgramsFilter) {
    TestApplication();
    QFileDialog dialog;
    shell::ConfigureAddFilesDialog(dialog);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.defaultSuffix(), "eml");
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Email Messages (*.eml *.EML)", "All Files (*)"}));
    // The "All Files" filter lets a user pick c.msg as well, so the selection is filtered once
    // more. The order stays, and a file named twice is kept twice.
    EXPECT_EQ(shell::SelectedMessageFiles({"/m/a.eml", "/m/B.EML", "/m/c.msg", "/m/a.eml"}),
              (std::vector<fs::path>{"/m/a.eml", "/m/B.EML", "/m/a.eml"}));
}

TEST(IntakeDropPaths, LocalAddressesKeepEveryByteOfTheirPath) {
    // Each odd part could break in an address: # starts a fragment, % starts an escape, and the
    // bytes 0xFF and 0xFE are not valid UTF-8. The path must come back byte for byte.
    const fs::path odd = "/m/with blank/line\nbreak/bytes \xff\xfe #%.eml";
    // The web address is left out without disturbing the order of the local ones, and an address
    // made by Qt's own fromLocalFile is read as well as one encoded by FileUrl.
    EXPECT_EQ(shell::LocalPathsOf({FileUrl(odd), QUrl("https://example.org/x.eml"),
                                   QUrl::fromLocalFile("/m/plain.eml")}),
              (std::vector<fs::path>{odd, "/m/plain.eml"}));
}

}  // namespace
