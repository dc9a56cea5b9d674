/*
 * Runs the add-files and add-folder commands against real Qt dialogs and records what reaches the
 * intake. The commands block while their dialog is open, so each test first queues its answer with
 * WhenTheDialogShows and then calls the command. The fixture's intake reports into two vectors,
 * one for paths and one for routes, which the tests compare. Folder scans finish through the event
 * loop, so a test has to wait until none is running before it reads the list. Other tests
 * configure a picker without running it, or check the message shown when no folder came back.
 */
#include "shell/gui/intake_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <functional>

#include "app/gui/guarded_application.h"
#include "shell/gui/file_dialog_pick_folder.h"
#include "shell/intake/file_intake.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/test_support.h"
#include "ui/texts/ui_text.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Acts on the next file dialog that opens, as a user would, once it shows.
void WhenTheDialogShows(std::function<void(QFileDialog&)> act) {
    // The function must outlive this call and queue itself again, so it sits on the heap and holds
    // a pointer to itself. That cycle has to be broken once the dialog is found, or it would never
    // be freed.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        // Until a file dialog is the active modal widget, the cast gives null and the poll tries
        // again 10 ms later. It serves one dialog only, so a test calls the helper anew for each.
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            act(*dialog);
            *poll = nullptr;  // ends the cycle
            return;
        }
        QTimer::singleShot(10, [poll] {
            if (*poll) (*poll)();
        });
    };
    QTimer::singleShot(10, [poll] { (*poll)(); });
}

class IntakeCommands : public testing::Test {
protected:
    IntakeCommands()
        : intake_({0ms, app::PostToUiThread},
                  {[this](const std::vector<fs::path>& files, shell::IntakeRoute route) {
                       for (const fs::path& file : files) {
                           listed_.push_back(file);
                           routes_.push_back(route);
                       }
                   },
                   {}}) {
        TestApplication();
        // Two message files with different case at the top, one .msg file that must never be
        // listed, and one message file in a subfolder, so recursion changes the count from 2 to 3.
        for (const char* name : {"a.eml", "B.EML", "c.msg", "sub/d.eml"}) {
            fs::create_directories((temp_.path() / name).parent_path());
            test_support::WriteFile(temp_.path() / name, "x");
        }
    }

    test_support::TempFolder temp_;
    std::vector<fs::path> listed_;
    std::vector<shell::IntakeRoute> routes_;
    // Declared last because its callback writes to the vectors above: members are destroyed in
    // reverse order, so the intake goes while they still exist.
    shell::FileIntake intake_;
};

TEST_F(IntakeCommands, AddFilesListsTheMessageFilesPickedTogether) {
    const fs::path root = temp_.path();
    WhenTheDialogShows([&](QFileDialog& dialog) {
        dialog.setDirectory(QString::fromStdString(root.string()));
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // Quoted names separated by spaces are how QFileDialog's name field takes several files at
        // once.
        name->setText("\"a.eml\" \"c.msg\" \"B.EML\"");
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();
    });
    shell::AddFilesFromDialog(nullptr, intake_);
    // The .msg file is passed over and the other two keep the order in which they were typed.
    EXPECT_EQ(listed_, (std::vector<fs::path>{root / "a.eml", root / "B.EML"}));
    EXPECT_EQ(routes_, (std::vector<shell::IntakeRoute>(2, shell::IntakeRoute::FileDialog)));

    WhenTheDialogShows([](QFileDialog& dialog) { dialog.reject(); });
    shell::AddFilesFromDialog(nullptr, intake_);
    EXPECT_EQ(listed_.size(), 2u);
}

TEST_F(IntakeCommands, AddFolderScansThePickedFolderAsItsCheckBoxSays) {
    const fs::path root = temp_.path();
    for (bool recurse : {false, true}) {
        // Both passes share the fixture's list, so the files of the first must not count in the
        // second.
        listed_.clear();
        WhenTheDialogShows([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Add Folder...");
            auto* box = dialog.findChild<QCheckBox*>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "Recurse subfolders");
            // The box is ticked in the second pass too, although the first one cleared it: the
            // last choice does not change how the picker opens.
            EXPECT_TRUE(box->isChecked());
            box->setChecked(recurse);
            dialog.setDirectory(QString::fromStdString(root.string()));
            static_cast<QDialog&>(dialog).accept();
        });
        shell::AddFolderFromPicker(nullptr, intake_);
        EXPECT_EQ(intake_.recurseSubfolders(), recurse);
        ASSERT_TRUE(ProcessEventsUntil([&] { return intake_.ScansRunning() == 0; }));
        EXPECT_EQ(listed_.size(), recurse ? 3u : 2u) << recurse;
    }
    // Cancelled: nothing is scanned and nothing shown.
    WhenTheDialogShows([](QFileDialog& dialog) { dialog.reject(); });
    shell::AddFolderFromPicker(nullptr, intake_);
    EXPECT_EQ(intake_.ScansRunning(), 0u);
}

TEST_F(IntakeCommands, APickerWithoutCheckBoxWalksSubfolders) {
    QFileDialog dialog;
    shell::ConfigureFolderPicker(dialog, {}, {});
    EXPECT_EQ(dialog.findChild<QCheckBox*>(), nullptr);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    dialog.setDirectory(QString::fromStdString(temp_.path().string()));
    // The dialog is never run; its outcome is passed in, so both the accepted and the rejected
    // case can be read from one dialog.
    shell::FolderPick pick = shell::FolderPickOf(dialog, QDialog::Accepted);
    EXPECT_EQ(pick.result, shell::FolderPickResult::Picked);
    EXPECT_TRUE(pick.recurse);
    EXPECT_EQ(shell::FolderPickOf(dialog, QDialog::Rejected).result,
              shell::FolderPickResult::Cancelled);
}

// The picker opens at its start folder, or at the nearest folder above it that exists (a
// destination the run has still to make); a start without any existing folder changes nothing.
TEST_F(IntakeCommands, APickerOpensAtItsStartFolderOrTheNearestOneAbove) {
    const std::filesystem::path inner = temp_.path() / "out" / "mails";
    std::filesystem::create_directories(inner);
    const auto at = [](const std::filesystem::path& path) {
        return QString::fromStdString(path.string());
    };
    struct Case {
        QString start;
        QString opened;
    };
    // The second start lies two missing levels below `inner`, so the search climbs to `inner`. The
    // third is a text and no path, so the picker stays at "/".
    for (const Case& c :
         {Case{at(inner), at(inner)}, Case{at(inner / "not yet" / "made"), at(inner)},
          Case{QStringLiteral("Overwrite original files"), QString()}}) {
        QFileDialog dialog;
        dialog.setDirectory(QStringLiteral("/"));
        shell::ConfigureFolderPicker(dialog, {}, {}, c.start);
        EXPECT_EQ(dialog.directory().absolutePath(), c.opened.isEmpty() ? "/" : c.opened)
            << c.start.toStdString();
    }
}

TEST_F(IntakeCommands, APickerThatGaveNoFolderIsReportedUnlessCancelled) {
    struct Case {
        shell::FolderPickResult result;
        const char* key;  // the text shown; none for null
    };
    for (const Case& c : {Case{shell::FolderPickResult::NoPath, "FOLDER_NO_PATH"},
                          Case{shell::FolderPickResult::Failed, "FOLDER_PICK_FAILED"},
                          Case{shell::FolderPickResult::Cancelled, nullptr}}) {
        QString shown;
        // Queued first, because a message box blocks the call below until something accepts it.
        QTimer::singleShot(50, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        shell::ReportFolderPickFailure(nullptr, c.result);
        if (c.key == nullptr) {
            // Without a message box no loop has run, so the 50 ms timer is still waiting. Running
            // events for the full 100 ms lets it fire, both to show that no box is open and
            // because it refers to `shown`, which ends with this pass.
            ProcessEventsUntil([] { return false; }, 100ms);
            EXPECT_TRUE(shown.isEmpty());
        } else {
            EXPECT_EQ(shown, ui::UiText(c.key));
        }
    }
}

}  // namespace
