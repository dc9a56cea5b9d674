#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>

#include <chrono>
#include <functional>
#include <future>

#include "app/gui/main_window_plain.h"
#include "shell/gui/drop_handler.h"
#include "shell/gui/file_dialog_add_files.h"
#include "shell/gui/intake_plain_window.h"
#include "tests/app/gui/main_window_gui_test_support.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

QUrl FileUrl(const fs::path& path) {
    return QUrl::fromEncoded(QByteArray("file://") +
                             QByteArray::fromStdString(path.native()).toPercentEncoding("/"));
}

QString Shown(const fs::path& path) { return QFile::decodeName(path.c_str()); }

// A tree to drop from: two files, one of them no message, and a folder with a subfolder.
class IntakeOnThePlainWindow : public testing::Test {
protected:
    IntakeOnThePlainWindow() {
        TestApplication();
        for (const char* name : {"top.EML", "notes.txt", "box/one.eml", "box/two.msg",
                                 "box/inner/three.Eml", "box/inner/bytes \xff.eml"}) {
            fs::create_directories((temp_.path() / name).parent_path());
            test_support::WriteFile(temp_.path() / name, "x");
        }
    }

    // Sends a drag of the addresses and then their drop to the window, as Qt does.
    bool Drop(QWidget& window, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPointF at(20, 20);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        return drop.isAccepted();
    }

    test_support::TempFolder temp_;
};

TEST_F(IntakeOnThePlainWindow, ADropOfFilesAndFoldersListsTheirMessageFiles) {
    PlainMainWindow window;
    auto* intake = shell::PlainWindowIntake::Install(window, 0ms);
    std::string error;
    ASSERT_TRUE(window.initialise({}, {}, {}, error));
    window.show();
    EXPECT_TRUE(window.acceptDrops());

    const fs::path root = temp_.path();
    ASSERT_TRUE(Drop(window, {FileUrl(root / "notes.txt"), FileUrl(root / "box"),
                              QUrl("https://example.org/a.eml"), FileUrl(root / "top.EML")}));
    // The files at once, the folder's when its scan has ended.
    EXPECT_EQ(window.listedFiles(), QStringList{Shown(root / "top.EML")});
    ASSERT_TRUE(ProcessEventsUntil([&] { return intake->intake().ScansRunning() == 0; }));
    EXPECT_EQ(window.listedFiles(),
              (QStringList{
                  Shown(root / "top.EML"), Shown(root / "box" / "inner" / "bytes \xff.eml"),
                  Shown(root / "box" / "inner" / "three.Eml"), Shown(root / "box" / "one.eml")}));

    // Nothing local in the drag: it is not taken.
    EXPECT_FALSE(Drop(window, {QUrl("https://example.org/b.eml")}));
    EXPECT_EQ(window.listedFiles().size(), 4);
}

TEST_F(IntakeOnThePlainWindow, CommandLineAndHandedOverPathsGoThroughTheIntake) {
    test_support::TempFolder runtime;
    const auto socket = runtime / "postrel.sock";
    PlainMainWindow window;
    auto* intake = shell::PlainWindowIntake::Install(window, 0ms);
    std::vector<int> running;
    QObject::connect(intake, &shell::PlainWindowIntake::scansRunningChanged,
                     [&](int count) { running.push_back(count); });
    const fs::path root = temp_.path();
    std::string error;
    ASSERT_TRUE(window.initialise({root / "top.EML", root / "notes.txt"}, socket, {}, error))
        << error;
    EXPECT_EQ(window.listedFiles(), QStringList{Shown(root / "top.EML")});

    platform::HandOverClientOptions quick;
    quick.firstWait = 0ms;
    auto delivered = std::async(std::launch::async, [&] {
        return platform::HandOverPaths(socket, {root / "box" / "inner", root / "notes.txt"}, quick)
            .delivered;
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.listedFiles().size() == 3; }));
    EXPECT_EQ(delivered.get(), 2u);  // both confirmed; the text file is passed over silently
    ASSERT_TRUE(ProcessEventsUntil([&] { return intake->intake().ScansRunning() == 0; }));
    EXPECT_EQ(window.listedFiles(), (QStringList{Shown(root / "top.EML"),
                                                 Shown(root / "box" / "inner" / "bytes \xff.eml"),
                                                 Shown(root / "box" / "inner" / "three.Eml")}));
    EXPECT_EQ(running, (std::vector<int>{1, 0}));
}

TEST_F(IntakeOnThePlainWindow, ClosingTheWindowStopsItsScans) {
    for (int i = 0; i < 300; ++i) {
        test_support::WriteFile(temp_.path() / "box" / ("m" + std::to_string(i) + ".eml"), "");
    }
    PlainMainWindow window;
    auto* intake = shell::PlainWindowIntake::Install(window);  // the program's pause per file
    std::string error;
    ASSERT_TRUE(window.initialise({temp_.path() / "box"}, {}, {}, error));
    window.show();
    EXPECT_EQ(intake->intake().ScansRunning(), 1u);
    window.close();
    EXPECT_EQ(intake->intake().ScansRunning(), 0u);
    const int listed = window.listedFiles().size();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.listedFiles().size(), listed);
    EXPECT_LT(listed, 300);
}

TEST(IntakeFileDialog, TheDialogPicksSeveralMessageFilesWithTheProgramsFilter) {
    TestApplication();
    QFileDialog dialog;
    shell::ConfigureAddFilesDialog(dialog);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.defaultSuffix(), "eml");
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Email Messages (*.eml *.EML)", "All Files (*)"}));
    EXPECT_EQ(shell::SelectedMessageFiles({"/m/a.eml", "/m/B.EML", "/m/c.msg", "/m/a.eml"}),
              (std::vector<fs::path>{"/m/a.eml", "/m/B.EML", "/m/a.eml"}));
}

TEST(IntakeDropPaths, LocalAddressesKeepEveryByteOfTheirPath) {
    const fs::path odd = "/m/with blank/line\nbreak/bytes \xff\xfe #%.eml";
    EXPECT_EQ(shell::LocalPathsOf({FileUrl(odd), QUrl("https://example.org/x.eml"),
                                   QUrl::fromLocalFile("/m/plain.eml")}),
              (std::vector<fs::path>{odd, "/m/plain.eml"}));
}

}  // namespace
