/*
 * Checks what the program adds to and removes from a menu bar, how menu texts fall back when a
 * language lacks them, and which face a UI font gets. The menu tests build small bars, pass them
 * to AddHelpMenuItems and compare the resulting texts. The text test uses a lookup over a
 * temporary folder and switches between a language with the texts and one with an empty text.
 */
#include "app/gui/help_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <vector>

#include "app/gui/ui_text_or.h"
#include "app/texts/locale_manager.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/app/texts_test_support.h"
#include "tests/test_support.h"

namespace {

class HelpMenu : public testing::Test {
protected:
    // Qt needs an application object before the first widget, and the fixture is constructed
    // before a test body makes its menu bars.
    HelpMenu() { TestApplication(); }
};

// Writes separators as "-", the notation of the test tables, so a whole menu or menu bar compares
// as one list.
QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* action : actions) texts << (action->isSeparator() ? "-" : action->text());
    return texts;
}

TEST_F(HelpMenu, TheUpdateItemGoesTwoPlacesBeforeTheEndOfTheLastMenu) {
    struct Case {
        QStringList items;  // "-" is a separator
        QStringList after;
    };
    // With four entries the new item goes to position 4 - 2 = 2, ahead of the separator and
    // "About". With fewer than two entries there is no such place, and it is appended.
    for (const Case& c : std::vector<Case>{
             {{"Help", "Send log", "-", "About"},
              {"Help", "Send log", "Check new version", "-", "About"}},
             {{"About"}, {"About", "Check new version"}},
             {{}, {"Check new version"}},
         }) {
        QMenuBar bar;
        bar.addMenu("File");
        QMenu* help = bar.addMenu("Help");
        for (const QString& item : c.items) {
            if (item == "-") {
                help->addSeparator();
            } else {
                help->addAction(item);
            }
        }
        QAction* added = app::AddHelpMenuItems(&bar);
        ASSERT_NE(added, nullptr);
        // The command number travels in the action's data, so the item can be recognised whatever
        // language its text is in.
        EXPECT_EQ(added->data().toInt(), app::kCheckForUpdatesCommand);
        EXPECT_EQ(Texts(help->actions()), c.after);
    }
    EXPECT_EQ(app::AddHelpMenuItems(nullptr), nullptr);
}

TEST_F(HelpMenu, OnlyTheMarkedMakersMenuIsRemoved) {
    QMenuBar bar;
    bar.addMenu("File");
    bar.addMenu("View");
    QMenu* makers = bar.addMenu("Corvalent");
    // The object name is the mark. The title does not decide, and neither does the place: "View"
    // in the next bar also stands second to last and stays.
    makers->setObjectName(app::kMakerMenuObjectName);
    bar.addMenu("Help");
    app::AddHelpMenuItems(&bar);
    EXPECT_EQ(Texts(bar.actions()), (QStringList{"File", "View", "Help"}));

    QMenuBar unmarked;
    unmarked.addMenu("File");
    unmarked.addMenu("View");
    unmarked.addMenu("Help");
    app::AddHelpMenuItems(&unmarked);
    EXPECT_EQ(Texts(unmarked.actions()), (QStringList{"File", "View", "Help"}));

    // A bar with a single menu must keep it, since that menu is also the last one, which receives
    // the new item.
    QMenuBar single;
    single.addMenu("Help");
    app::AddHelpMenuItems(&single);
    EXPECT_EQ(Texts(single.actions()), (QStringList{"Help"}));
}

TEST_F(HelpMenu, TextsFallBackWhenTheLookupKnowsNoText) {
    EXPECT_EQ(app::GetReportBugMenuText(), "Report a Bug...");
    EXPECT_EQ(app::UiTextOr("NO_SUCH_KEY_ANYWHERE", "fallback"), "fallback");
    EXPECT_EQ(app::UiTextOr("REPORTBUG_SEND", "fallback"), "Send");

    // The shared table alone knows neither the report-a-bug nor an unknown key; a language
    // file's text is taken as it stands, and an empty one falls back.
    test_support::TempFolder folder;
    app::LocaleManagerBase shared(folder.path());
    EXPECT_EQ(app::GetReportBugMenuText(shared), "Report a Bug...");
    texts_test::WriteLanguageFile(folder / "xx.lan",
                                  u"APP_LANGUAGE=Test\nMENU_HELP_REPORTBUG=Fehler &melden\n"
                                  u"CHECK_NEW_VER=Neue Version?\n");
    texts_test::WriteLanguageFile(folder / "yy.lan", u"APP_LANGUAGE=Leer\nMENU_HELP_REPORTBUG=\n");
    shared.SetLanguage(u"xx");
    // The ampersand is Qt's shortcut marker and must reach the menu unchanged.
    EXPECT_EQ(app::GetReportBugMenuText(shared), "Fehler &melden");
    QMenuBar bar;
    bar.addMenu("Help");
    EXPECT_EQ(app::AddHelpMenuItems(&bar, shared)->text(), "Neue Version?");
    // This language has the key but with an empty text, which counts as missing; otherwise the
    // menu would show a blank item.
    shared.SetLanguage(u"yy");
    EXPECT_EQ(app::GetReportBugMenuText(shared), "Report a Bug...");
}

TEST_F(HelpMenu, TheUiFontTakesAnInstalledToolkitFaceOnly) {
    const QFont menu = QApplication::font("QMenu");
    std::optional<QFont> plain = app::CreateUiFont(false, app::UiFontKind::Menu);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->family(), menu.family());
    // A face that is not installed leaves the menu font's own face, with or without fallback
    // (when Tahoma is not installed either).
    const bool tahoma = QFontDatabase::families().contains("Tahoma", Qt::CaseInsensitive);
    // Found without "app::" through argument-dependent lookup, because UiFontKind belongs to that
    // namespace.
    EXPECT_EQ(CreateUiFont(false, app::UiFontKind::Menu, "No Such Face 123")->family(),
              menu.family());
    // The first argument allows the fallback: Tahoma is taken if it is installed, otherwise the
    // menu font's face stays.
    EXPECT_EQ(CreateUiFont(true, app::UiFontKind::Menu, "No Such Face 123")->family(),
              tahoma ? QString("Tahoma") : menu.family());
    const QStringList families = QFontDatabase::families();
    if (!families.isEmpty()) {
        const QString installed = families.last();
        // Upper case shows that the installed face is found regardless of case, while the result
        // keeps the spelling asked for. Names are cut to 31 characters, so a face name of 40
        // characters comes back as its first 31.
        EXPECT_EQ(CreateUiFont(false, app::UiFontKind::Menu, installed.toUpper())->family(),
                  installed.toUpper().left(31));
    }
    std::optional<QFont> caption =
        CreateUiFont(false, app::UiFontKind::SmallCaption, "No Such Face");
    ASSERT_TRUE(caption);
    // pointSizeF is -1 for a font sized in pixels, so the sizes are compared only when both are in
    // points.
    if (menu.pointSizeF() > 0 && caption->pointSizeF() > 0) {
        EXPECT_LE(caption->pointSizeF(), menu.pointSizeF());
    }
}

}  // namespace
