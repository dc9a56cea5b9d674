/*
 * Opens the about dialog under three language states and checks its title, text lines, icon and
 * result code. One LocaleManager over a temporary folder serves all of them; language files are
 * written and selected between the dialogs, and each dialog is built only after its language is
 * set. The first is closed with Escape, the second with OK, and the third is only asked for its
 * product line.
 */
#include "app/gui/about_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/texts/locale_manager.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/app/texts_test_support.h"
#include "tests/test_support.h"
#include "ui/resources/program_icon.h"

namespace {

TEST(AboutDialog, ShowsNameVersionAndCopyrightAndClosesWithOkOrEscape) {
    TestApplication();
    test_support::TempFolder folder;
    // The folder is still empty, so the first dialog shows the built-in English texts.
    app::LocaleManager texts(folder.path());

    app::CAboutDlg english(texts, nullptr);
    EXPECT_EQ(english.windowTitle(), "Postrel");
    EXPECT_EQ(english.ProductLine(), "Postrel 1.7");
    EXPECT_EQ(english.CopyrightLine(), QString::fromUtf8("Copyright \u00A9 2026 Corvalent"));
    EXPECT_EQ(english.SecondCopyrightLine(), "All rights reserved.");
    english.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&english));
    EXPECT_TRUE(english.grab().save(QStringLiteral(POSTREL_BUILD_DIR "/about_dialog.png")));
    // The program's own icon, drawn from its picture (the tile's blue at its left edge), as the
    // application's windows show it.
    auto* icon = english.findChild<QLabel*>(QStringLiteral("icon"));
    ASSERT_NE(icon, nullptr);
    const QImage shown = icon->pixmap().toImage();
    // A null image has no size and no pixels, so the comparisons below would be meaningless.
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, ui::ProgramIcon().pixmap(shown.size()).toImage());
    // Samples a tenth of the width from the left at half height, for instance (6, 32) in a 64 x 64
    // picture. The limits are loose so that scaling may shift the shade a little.
    const QColor tile = shown.pixelColor(shown.width() / 10, shown.height() / 2);
    EXPECT_GT(tile.blue(), 150);
    EXPECT_LT(tile.red(), 100);
    EXPECT_EQ(QApplication::windowIcon().pixmap(64).toImage(),
              ui::ProgramIcon().pixmap(64).toImage());
    QTest::keyClick(&english, Qt::Key_Escape);
    EXPECT_EQ(english.result(), QDialog::Rejected);
    // This is the check that shows Escape worked, as a dialog that is still open has the result
    // Rejected too.
    EXPECT_FALSE(english.isVisible());

    // A language without a version of its own: its name, one blank, the built-in version.
    texts_test::WriteLanguageFile(folder / "xx.lan",
                                  u"APP_LANGUAGE=Test\nAPP_NAME=Postrel Mail\n"
                                  u"MSG_COPYRIGHT2=Alle Rechte vorbehalten & mehr.\n");
    texts.SetLanguage(u"xx");
    app::CAboutDlg translated(texts, nullptr);
    EXPECT_EQ(translated.windowTitle(), "Postrel Mail");
    EXPECT_EQ(translated.ProductLine(), "Postrel Mail 1.7");
    // The ampersand must come through as written, neither doubled nor taken as a shortcut marker.
    EXPECT_EQ(translated.SecondCopyrightLine(), "Alle Rechte vorbehalten & mehr.");
    translated.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&translated));
    auto* ok = translated.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(translated.result(), QDialog::Accepted);

    // The version line is the language's text of "APP_VER".
    texts_test::WriteLanguageFile(folder / "yy.lan", u"APP_LANGUAGE=Other\nAPP_VER=1.7 beta\n");
    texts.SetLanguage(u"yy");
    // This file has no APP_NAME, so the name returns to the built-in one and does not keep
    // "Postrel Mail" from the language before.
    EXPECT_EQ(app::CAboutDlg(texts, nullptr).ProductLine(), "Postrel 1.7 beta");
}

}  // namespace
