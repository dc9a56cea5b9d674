// Pictures for people to look at: the message list with corpus messages, empty, and the
// dialogs, written into the build folder. The widget checks here are the ones a picture shows.

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <vector>

#include "shell/gui/file_exists_dialog.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_empty_state.h"
#include "shell/gui/message_list_model.h"
#include "shell/gui/rename_dialog.h"
#include "shell/gui/wait_window.h"
#include "shell/gui/wait_window_animation.h"
#include "tests/test_support.h"
#include "ui/controls/push_button.h"

namespace {

namespace fs = std::filesystem;

// Shows the real widgets, brings them into a chosen state and saves what they draw as PNG files in
// the build folder. The pictures are not compared with anything; the expectations around them
// check the state each picture is meant to show. Each widget must be exposed before it is grabbed,
// and the list also needs its summaries loaded and its views laid out, so the tests wait for these
// first. The filled list takes its messages from the corpus folders, and the other pictures need
// no input files.
QString ShotPath(const char* name) {
    return QStringLiteral(POSTREL_BUILD_DIR "/") + QString::fromUtf8(name);
}

// Takes at most four messages from each folder, so twelve at most, and skips a folder that is
// absent. Directory order is unspecified, so the names are sorted before the first four are
// picked; otherwise the picture could differ between machines.
std::vector<fs::path> CorpusMessages() {
    std::vector<fs::path> paths;
    for (const char* folder : {"parser-suite-thirdparty", "parser-suite-rfc", "compliance"}) {
        const fs::path dir = fs::path(POSTREL_CORPUS_DIR) / "eml" / folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".eml") found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        for (size_t i = 0; i < found.size() && i < 4; ++i) paths.push_back(found[i]);
    }
    return paths;
}

TEST(MessageListPicture, FilledWithCorpusMessages) {
    const std::vector<fs::path> messages = CorpusMessages();
    if (messages.empty()) POSTREL_SKIP_OR_FAIL("no corpus messages");
    shell::MessageList list;
    list.resize(820, 600);
    // A fixed locale keeps the date texts in the picture the same on every machine.
    list.model().SetLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy empty(&list, &shell::MessageList::emptyChanged);
    list.AddMessageFiles(messages);
    // Goes in last, so it is the bottom row, which the checks further down rely on.
    list.model().AddMessageFiles({"/nonexistent/missing message.eml"});
    // Both additions happen before the event loop runs, so they give a single signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return empty.count() == 1; }, 2000));
    EXPECT_FALSE(list.emptyState()->isVisible());
    EXPECT_TRUE(list.reportView()->header()->isVisible());
    // Nothing here selects a row, so the list itself must have selected the first one.
    EXPECT_EQ(list.FirstSelectedPath(), messages.front());

    list.model().SetRowStatus(messages[1], shell::RowStatus::Ok, QStringLiteral("OK"));
    list.model().SetRowStatus(messages[2], shell::RowStatus::Failed,
                              QStringLiteral("Error: the message could not be converted"));
    // Paint until every visible row has its summary.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Painting is what asks for the summaries of the rows in view, and repaint() paints at
            // once instead of queueing it.
            list.reportView()->viewport()->repaint();
            const int rows = list.model().rowCount();
            for (int i = 0; i < rows; ++i) {
                // Only rows that touch the viewport count, since rows scrolled out of view are not
                // painted and do not show in the picture.
                const QRect r = list.reportView()->visualRect(list.model().index(i, 0));
                if (r.intersects(list.reportView()->viewport()->rect()) &&
                    !list.model().RowFor(i).loaded)
                    return false;
            }
            return true;
        },
        10000));
    // The missing file shows its own name.
    const int missing = list.model().rowCount() - 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.model().RowFor(missing).loaded; }, 5000));
    // Loaded means that the read has finished, not that it worked: a missing file ends up loaded
    // but not parsed.
    EXPECT_FALSE(list.model().RowFor(missing).parsed);
    // Without a subject the title falls back to the file name passed in.
    EXPECT_EQ(shell::BuildRowLines(list.model().RowFor(missing), u"missing message.eml").title,
              u"missing message.eml");

    // Date before size, as the header shows them.
    const QHeaderView* header = list.reportView()->header();
    // Compares positions on screen, because the column numbers do not tell in which order the
    // header shows them.
    EXPECT_LT(header->sectionViewportPosition(shell::MessageListModel::kDateColumn),
              header->sectionViewportPosition(shell::MessageListModel::kSizeColumn));
    // The date column's width at 96 dpi; the layout test's 243 is the same width at 144.
    EXPECT_EQ(header->sectionSize(shell::MessageListModel::kDateColumn), 162);

    ASSERT_TRUE(list.grab().save(ShotPath("message_list_filled.png")));

    // The item views lay their items out at the next turn of the event loop.
    list.SetViewMode(shell::MessageListView::Icon);
    QTest::qWait(20);
    ASSERT_TRUE(list.grab().save(ShotPath("message_list_icons.png")));
    list.SetViewMode(shell::MessageListView::List);
    QTest::qWait(20);
    ASSERT_TRUE(list.grab().save(ShotPath("message_list_list.png")));
    // The corpus messages plus the missing one; changing views must not add or lose rows.
    EXPECT_EQ(list.model().rowCount(), static_cast<int>(messages.size()) + 1);
    EXPECT_EQ(list.FirstSelectedPath(), messages.front());  // the views share one selection
}

TEST(MessageListPicture, EmptyWithItsButtons) {
    shell::MessageList list;
    list.resize(640, 420);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_TRUE(list.emptyState()->isVisible());
    EXPECT_TRUE(list.emptyState()->addFilesButton()->isVisible());

    QSignalSpy files(&list, &shell::MessageList::addFilesRequested);
    QSignalSpy folder(&list, &shell::MessageList::addFolderRequested);
    QTest::mouseClick(list.emptyState()->addFolderButton(), Qt::LeftButton);
    EXPECT_EQ(folder.count(), 1);
    // The first flag governs the files button. The click below is sent all the same and must end
    // without a signal.
    list.SetAddEnabled(false, true);
    QTest::mouseClick(list.emptyState()->addFilesButton(), Qt::LeftButton);
    EXPECT_EQ(files.count(), 0);  // the window's Add command is disabled
    // Switching the flag back on must revive the same button, so the count goes from 0 to 1.
    list.SetAddEnabled(true, true);
    QTest::mouseClick(list.emptyState()->addFilesButton(), Qt::LeftButton);
    EXPECT_EQ(files.count(), 1);
    ASSERT_TRUE(list.grab().save(ShotPath("message_list_empty.png")));

    // A low list leaves the disc out.
    list.resize(640, 250);
    // 250 is below the 284 pixels of content the disc needs at 96 dpi, even before the frame is
    // taken off.
    ASSERT_TRUE(list.grab().save(ShotPath("message_list_empty_low.png")));
}

TEST(DialogPictures, FileExistsRenameAndWait) {
    // The long path shows how the dialog copes with text wider than itself. The dialogs here are
    // opened with show(), as exec() would block until someone closed them.
    shell::FileExistsDialog exists(
        QStringLiteral("/home/user/Documents/Converted mail/2024/Quarterly reports and "
                       "other long folder names/Re: the meeting notes of the long week.pdf"),
        nullptr);
    exists.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&exists));
    ASSERT_TRUE(exists.grab().save(ShotPath("file_exists_dialog.png")));

    // Declared before the dialog because the dialog works on this record, which therefore has to
    // outlive it.
    app::SettingsRecord record;
    shell::RenameDialog rename(record, nullptr);
    rename.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rename));
    ASSERT_TRUE(rename.grab().save(ShotPath("rename_dialog.png")));

    shell::WaitWindow wait(nullptr, QStringLiteral(POSTREL_WAIT_GIF));
    wait.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wait));
    ASSERT_TRUE(wait.grab().save(ShotPath("wait_window.png")));
}

}  // namespace
