// The file-exists question: the answer of every button and key, the shown path, and the
// window's side of the batch run's request.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

#include "shell/gui/file_exists_dialog.h"
#include "shell/gui/file_exists_dialog_prompter.h"
#include "ui/controls/push_button.h"

namespace {

using shell::FileExistsButton;
using shell::FileExistsDialog;
using shell::OverwriteChoice;

// Each button appears with the flag clear and set, so all six answers are pinned: Skip alone must
// give Skip, and Skip with the flag must give SkipAll.
TEST(FileExistsLogic, ButtonAndCheckBoxGiveTheAnswer) {
    struct Case {
        FileExistsButton button;
        bool all;
        OverwriteChoice choice;
    };
    for (const Case& c : {Case{FileExistsButton::Overwrite, false, OverwriteChoice::Overwrite},
                          Case{FileExistsButton::Overwrite, true, OverwriteChoice::OverwriteAll},
                          Case{FileExistsButton::Rename, false, OverwriteChoice::Rename},
                          Case{FileExistsButton::Rename, true, OverwriteChoice::RenameAll},
                          Case{FileExistsButton::Skip, false, OverwriteChoice::Skip},
                          Case{FileExistsButton::Skip, true, OverwriteChoice::SkipAll}}) {
        EXPECT_EQ(shell::FileExistsChoiceFor(c.button, c.all), c.choice);
    }
}

// The cases fix the edges of the split. A trailing separator is dropped and the rest stays whole,
// so "/a/b/" gives the name "/a/b" and no folder. A file directly under "/" also reports no
// folder, while a drive root keeps its backslash, as "X:\".
TEST(FileExistsLogic, PathSplitAndTexts) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
    };
    for (const Case& c : {Case{"/a/b/c.pdf", "c.pdf", "/a/b"}, Case{"c.pdf", "c.pdf", ""},
                          Case{"/a/b/", "/a/b", ""}, Case{"X:\\c.pdf", "c.pdf", "X:\\"},
                          Case{"/c.pdf", "c.pdf", ""}}) {
        const shell::ExistingPathParts parts = shell::SplitExistingPath(QString::fromUtf8(c.path));
        EXPECT_EQ(parts.name, QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(parts.folder, QString::fromUtf8(c.folder)) << c.path;
    }
    // The whole mixed run of dots and spaces at the end has to go, not just its last character.
    EXPECT_EQ(shell::WithoutTrailingDotsAndSpaces(QStringLiteral("It exists. . ")),
              QStringLiteral("It exists"));
    EXPECT_EQ(shell::WithFirstLetterUpper(QStringLiteral("would you?")),
              QStringLiteral("Would you?"));
    // With 300 the sum 300 + 16 + 48 = 364 stays under the floor, so the result is 540; with 600
    // the sum is 664 and wins.
    EXPECT_EQ(shell::FileExistsClientWidth(300, 96), 540);
    EXPECT_EQ(shell::FileExistsClientWidth(600, 96), 600 + 16 + 48);
}

// Shows the dialog, lets `act` answer it, and gives back the answer.
template <typename Act>
OverwriteChoice AnswerOf(bool tick, Act act) {
    // The dialog is shown without a modal loop of its own, so control comes back here and `act`
    // can drive it directly.
    FileExistsDialog dialog(QStringLiteral("/out/report.pdf"), nullptr);
    dialog.show();
    // Focus and key presses need an active window. The check is an EXPECT because gtest's ASSERT
    // macros can only be used in functions that return void.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The box has to be set before `act` runs, since `act` ends the question and the answer
    // depends on the tick.
    dialog.sameForAllBox()->setChecked(tick);
    act(dialog);
    // Every way of answering must also take the dialog off the screen. The object still lives on
    // the stack, so its choice can be read after that.
    EXPECT_FALSE(dialog.isVisible());
    return dialog.choice();
}

TEST(FileExistsDialog, EveryButtonAndKeyGivesItsAnswer) {
    // Takes a pointer to the getter instead of a button, because AnswerOf builds a new dialog for
    // each call and the button does not exist yet when the action is put together.
    auto click = [](ui::CUiPushButton* (FileExistsDialog::*button)() const) {
        return [button](FileExistsDialog& d) { QTest::mouseClick((d.*button)(), Qt::LeftButton); };
    };
    auto enterOn = [](ui::CUiPushButton* (FileExistsDialog::*button)() const) {
        return [button](FileExistsDialog& d) {
            (d.*button)()->setFocus();
            // The key goes to the focused button itself, so Enter must give that button's answer
            // and not the default button's.
            QTest::keyClick((d.*button)(), Qt::Key_Return);
        };
    };
    // Enter where no button has the focus takes the default button, Overwrite.
    auto enterOnTheCheckBox = [](FileExistsDialog& d) {
        d.sameForAllBox()->setFocus();
        QTest::keyClick(d.sameForAllBox(), Qt::Key_Return);
    };
    auto escape = [](FileExistsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); };
    auto close = [](FileExistsDialog& d) { d.close(); };

    for (bool tick : {false, true}) {
        // Adds the state of the box to each failure message, including failures raised inside
        // AnswerOf.
        SCOPED_TRACE(tick ? "ticked" : "clear");
        EXPECT_EQ(AnswerOf(tick, click(&FileExistsDialog::overwriteButton)),
                  tick ? OverwriteChoice::OverwriteAll : OverwriteChoice::Overwrite);
        EXPECT_EQ(AnswerOf(tick, click(&FileExistsDialog::renameButton)),
                  tick ? OverwriteChoice::RenameAll : OverwriteChoice::Rename);
        EXPECT_EQ(AnswerOf(tick, click(&FileExistsDialog::skipButton)),
                  tick ? OverwriteChoice::SkipAll : OverwriteChoice::Skip);
        EXPECT_EQ(AnswerOf(tick, enterOn(&FileExistsDialog::skipButton)),
                  tick ? OverwriteChoice::SkipAll : OverwriteChoice::Skip);
        EXPECT_EQ(AnswerOf(tick, enterOn(&FileExistsDialog::renameButton)),
                  tick ? OverwriteChoice::RenameAll : OverwriteChoice::Rename);
        EXPECT_EQ(AnswerOf(tick, enterOnTheCheckBox),
                  tick ? OverwriteChoice::OverwriteAll : OverwriteChoice::Overwrite);
        // Leaving without a button counts as Skip, so no file is overwritten by dismissing the
        // question. The tick still applies: Escape with the box ticked gives SkipAll.
        EXPECT_EQ(AnswerOf(tick, escape), tick ? OverwriteChoice::SkipAll : OverwriteChoice::Skip);
        EXPECT_EQ(AnswerOf(tick, close), tick ? OverwriteChoice::SkipAll : OverwriteChoice::Skip);
    }
}

TEST(FileExistsDialog, FocusStartsOnOverwriteAndTabsInOrder) {
    FileExistsDialog dialog(QStringLiteral("/out/report.pdf"), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.overwriteButton());
    // Enter on the focused Overwrite button overwrites.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.choice(), OverwriteChoice::Overwrite);

    // The answer above has hidden the dialog, so it is shown again before the tab order can be
    // walked.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.sameForAllBox()->setFocus(Qt::TabFocusReason);
    // The list starts with the check box, and three presses of Tab add one widget each, which
    // makes the four entries compared below.
    std::vector<QWidget*> order{QApplication::focusWidget()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(order, (std::vector<QWidget*>{dialog.sameForAllBox(), dialog.skipButton(),
                                            dialog.renameButton(), dialog.overwriteButton()}));
}

TEST(FileExistsDialog, LaysOutButtonsBottomRightAndTheBoxBottomLeft) {
    // The dialog is never shown in this test, so every size and position checked here must already
    // be set when the constructor returns.
    FileExistsDialog dialog(QStringLiteral("/out/report.pdf"), nullptr);
    EXPECT_GE(dialog.width(), 540);
    // The check box keeps its whole text left of the buttons.
    EXPECT_EQ(dialog.sameForAllBox()->width(), dialog.sameForAllBox()->sizeHint().width());
    EXPECT_LT(dialog.sameForAllBox()->geometry().right(), dialog.skipButton()->geometry().left());
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 before the gap of 8. A
    // button at x = 100 that is 76 wide has right() = 175, so the next one starts at 184.
    EXPECT_EQ(dialog.skipButton()->geometry().right() + 1 + 8,
              dialog.renameButton()->geometry().left());
    EXPECT_EQ(dialog.renameButton()->geometry().right() + 1 + 8,
              dialog.overwriteButton()->geometry().left());
    // The same margin of 24 holds on the right, at the bottom and on the left: in a dialog 540
    // wide, the button's last pixel is at x = 515.
    EXPECT_EQ(dialog.overwriteButton()->geometry().right() + 1, dialog.width() - 24);
    EXPECT_EQ(dialog.overwriteButton()->geometry().bottom() + 1, dialog.height() - 24);
    EXPECT_EQ(dialog.overwriteButton()->height(), 38);
    EXPECT_GE(dialog.skipButton()->width(), 76);
    EXPECT_EQ(dialog.sameForAllBox()->geometry().left(), 24);
    EXPECT_EQ(dialog.sameForAllBox()->text(),
              QStringLiteral("Do the same for all remaining files"));
    EXPECT_EQ(dialog.parts().folder, QStringLiteral("/out"));

    FileExistsDialog bare(QStringLiteral("report.pdf"), nullptr);
    EXPECT_TRUE(bare.parts().folder.isEmpty());
    // Without a folder to show, the box around the name has to shrink instead of leaving an empty
    // line.
    EXPECT_LT(bare.nameBoxRect().height(), dialog.nameBoxRect().height());
}

TEST(FileExistsDialogPrompter, AnswersTheWorkersRequestOnTheWindowThread) {
    shell::FileExistsDialogPrompter prompter(nullptr);
    auto request = std::make_shared<shell::FileExistsRequest>("/out/a.pdf");
    // Queued before the worker starts; no timer fires until qWaitFor below runs the events of this
    // thread.
    QTimer::singleShot(0, [] {
        // The dialog is up by the time the modal loop runs its first timers.
        QTimer::singleShot(50, [] {
            // The prompter creates the dialog itself, so the test can reach it only as the active
            // modal widget.
            auto* dialog = qobject_cast<FileExistsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTest::mouseClick(dialog->renameButton(), Qt::LeftButton);
        });
    });
    // Starts with an answer other than the expected one, so Rename can come only from the click.
    std::atomic<OverwriteChoice> answer{OverwriteChoice::Overwrite};
    std::thread worker([&] {
        // Ask hands the request over and Wait blocks the worker until it is answered. The dialog
        // runs on the test's thread, so that thread must keep processing events; joining the
        // worker first would hang both.
        prompter.Ask(request);
        answer = request->Wait();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer == OverwriteChoice::Rename; }, 5000));
    worker.join();
}

TEST(FileExistsDialogPrompter, OpenRequestsAreSkippedWhenItGoes) {
    auto request = std::make_shared<shell::FileExistsRequest>("/out/a.pdf");
    {
        shell::FileExistsDialogPrompter prompter(nullptr);
        prompter.Ask(request);  // never shown: no events run before the prompter goes
    }
    // Wait runs on the only thread there is here, so it returns only because the prompter's end
    // has already answered the request with Skip.
    EXPECT_EQ(request->Wait(), OverwriteChoice::Skip);
    // Whatever Ask left in the event queue runs now, after the prompter has gone, and must not
    // depend on it.
    QCoreApplication::processEvents();
}

}  // namespace
