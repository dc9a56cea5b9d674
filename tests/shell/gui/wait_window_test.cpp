// The wait window: its picture plays from the file beside the program or, installed, from the
// program's data folder; a missing file leaves it without one, and Cancel only asks for the scans
// to end.

#include <gtest/gtest.h>

#include <filesystem>

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "shell/gui/wait_window.h"
#include "shell/gui/wait_window_animation.h"
#include "tests/test_support.h"

namespace {

TEST(WaitAnimation, FrameDelayRule) {
    EXPECT_EQ(shell::GifFrameDelayMs(0), 100);
    EXPECT_EQ(shell::GifFrameDelayMs(4), 100);
    EXPECT_EQ(shell::GifFrameDelayMs(5), 50);
    EXPECT_EQ(shell::GifFrameDelayMs(10), 100);
    EXPECT_EQ(shell::GifFrameDelayMs(25), 250);
}

TEST(WaitWindow, PlaysItsPictureAndCancelOnlyAsks) {
    shell::WaitWindow window(nullptr, QStringLiteral(POSTREL_WAIT_GIF));
    ASSERT_TRUE(window.animation()->HasPicture());
    EXPECT_EQ(window.animation()->FrameCount(), 8);
    EXPECT_EQ(window.animation()->size(), QSize(48, 48));
    window.show();
    EXPECT_TRUE(window.animation()->IsAnimating());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.animation()->CurrentFrame() > 0; }, 2000));

    QSignalSpy cancel(&window, &shell::WaitWindow::cancelRequested);
    QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_TRUE(window.isVisible());  // whoever ends the scans hides it
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(cancel.count(), 2);
    window.close();
    EXPECT_EQ(cancel.count(), 3);
    EXPECT_TRUE(window.isVisible());
    window.hide();
    EXPECT_FALSE(window.animation()->IsAnimating());
}

TEST(WaitWindow, WorksWithoutItsPicture) {
    shell::WaitWindow window(nullptr, QStringLiteral("/nonexistent/wait.gif"));
    EXPECT_FALSE(window.animation()->HasPicture());
    window.show();
    EXPECT_FALSE(window.animation()->IsAnimating());
    EXPECT_EQ(window.cancelButton()->text(), QStringLiteral("Cancel"));
    QSignalSpy cancel(&window, &shell::WaitWindow::cancelRequested);
    QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancel.count(), 1);
}

TEST(WaitWindow, TheProgramFolderHoldsThePicture) {
    // The build copies it next to the program.
    EXPECT_TRUE(QFile::exists(QStringLiteral(POSTREL_BUILD_DIR "/main/wait.gif")));
    EXPECT_TRUE(shell::WaitGifPath().endsWith(QStringLiteral("/wait.gif")));
}

TEST(WaitWindow, AnInstalledProgramTakesThePictureFromItsDataFolder) {
    test_support::TempFolder prefix;
    const std::filesystem::path bin = prefix.path() / "bin";
    const std::filesystem::path data = prefix.path() / "share" / "postrel";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(data);
    test_support::WriteFile(data / "wait.gif", "GIF89a");
    EXPECT_EQ(shell::WaitGifPath(bin), QFile::decodeName((data / "wait.gif").c_str()));

    // A picture beside the program, as in the build tree, comes first.
    test_support::WriteFile(bin / "wait.gif", "GIF89a");
    EXPECT_EQ(shell::WaitGifPath(bin), QFile::decodeName((bin / "wait.gif").c_str()));

    // Without a known program folder there is no picture, never one of the current directory.
    EXPECT_TRUE(shell::WaitGifPath({}).isEmpty());
}

}  // namespace
