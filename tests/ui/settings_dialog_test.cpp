/*
 * Runs the settings dialogs from end to end over a temporary folder of language files, a settings
 * record and an in-memory store. A choice travels from the controls through Apply into the locale
 * manager and the record, and on through the save callback into the store; a language change also
 * reaches other open windows by a signal. The tests follow values along this path and check that
 * Cancel, Escape, Reset and a page that refuses do not reach the store. A second dialog class with
 * eight extra rows covers scrolling, tab order and the wheel.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings/settings_load_save.h"
#include "platform/settings_store.h"
#include "tests/test_support.h"
#include "tests/ui/widget_test_support.h"
#include "ui/controls/push_button.h"
#include "ui/controls/switch.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/settings_dialog/options_dialog.h"
#include "ui/settings_dialog/settings_reset_button.h"
#include "ui/texts/language_events.h"
#include "ui/texts/ui_text.h"
#include "ui/texts/ui_text_binder.h"

namespace {

using namespace ui;
using platform::SettingValue;

const std::filesystem::path kLanguages =
    std::filesystem::path(POSTREL_TEST_DATA_DIR) / "ui" / "languages";

// A window that shows bound texts and fetches them again when the language changes, as every
// window of the program does.
class BoundWindow : public QWidget {
public:
    // Binding a text to the window itself sets its title. The window is passed to connect as the
    // context object, so the connection ends when the window is destroyed and the lambda cannot
    // run on a dead binder.
    BoundWindow() {
        caption = new QLabel(this);
        binder.Bind(this, "UI_SET_TITLE");
        binder.Bind(caption, "IDC_OPTIONS");
        connect(&LanguageEvents(), &UiLanguageEvents::languageChanged, this,
                [this] { binder.Relocalize(); });
    }
    QLabel* caption;
    UiTextBinder binder;
};

// The program folder of a test: English and the test language, and the dialog's context over
// them, a settings record and an in-memory store.
class SettingsDialogTest : public testing::Test {
protected:
    // The files must be in the folder before the locale manager is created on it. The lookup reads
    // the locale member at each call, so a test may replace the manager and bound texts follow the
    // new one.
    SettingsDialogTest() {
        for (const char* name : {"en.lan", "tt.lan"})
            std::filesystem::copy_file(kLanguages / name, folder.path() / name);
        locale = std::make_unique<app::LocaleManager>(folder.path());
        SetUiTextLookup([this](std::string_view key) { return locale->GetText(key); });
    }
    // The lookup captures this fixture, so it is removed here, before the members it uses are
    // destroyed.
    ~SettingsDialogTest() override { SetUiTextLookup({}); }

    // The context points into the fixture and its save callback captures it, so a dialog must not
    // outlive the test. Several dialogs made in one test share the same record and store, which is
    // how a later one sees what an earlier one applied.
    SettingsDialogContext Context(int workAreaHeight = 0) {
        SettingsDialogContext context;
        context.locale = locale.get();
        context.settings = &record;
        context.save = [this] { return app::SaveSettings(record, store, "/opt/postrel/postrel"); };
        context.workAreaHeight = workAreaHeight;
        return context;
    }

    // Gives nullopt for a name that was never saved. That compares unequal to any value, so a
    // missing entry fails the expectation instead of crashing the test.
    std::optional<SettingValue> Saved(const std::string& name) const {
        const auto it = store.saved().find(name);
        if (it == store.saved().end()) return std::nullopt;
        return it->second;
    }

    // Declared before the locale manager, so the folder outlives it.
    test_support::TempFolder folder;
    std::unique_ptr<app::LocaleManager> locale;
    app::SettingsRecord record;
    platform::MemorySettingsStore store;
    ui_test::CuesReset cues;
};

TEST_F(SettingsDialogTest, ShowsTheGeneralSectionForTheStoredLanguage) {
    COptionsDlg dialog(nullptr, Context());
    ASSERT_TRUE(ui_test::ShowActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), "Options");
    QComboBox* combo = dialog.LanguageCombo();
    // One entry for each language file in the folder.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "English");
    EXPECT_EQ(combo->itemText(1), "Testisch");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(dialog.UpdatesSwitch()->isChecked());
    EXPECT_EQ(dialog.UpdatesSwitch()->text(), "Check for updates at startup");
    EXPECT_EQ(QApplication::focusWidget(), combo);

    // The whole content fits: one card, no scrolling, the bar below it.
    EXPECT_FALSE(dialog.Scrolls());
    ASSERT_EQ(dialog.Cards().size(), 1u);
    EXPECT_EQ(dialog.width(), 560);
    // The button bar under the content takes 64.
    EXPECT_EQ(dialog.height(), dialog.ContentHeight() + 64);
    // Button widths depend on the font, so the expected places are computed by the same layout
    // function from the buttons' own widths. The reset button goes in with its text width, the
    // other two with their preferred widths.
    const SettingsButtonBar bar = LayoutSettingsButtonBar(
        560, dialog.height(), dialog.ViewportHeight(), dialog.ApplyButton()->PreferredWidth(),
        dialog.CancelButton()->PreferredWidth(), dialog.ResetButton()->TextWidth(), 96);
    EXPECT_EQ(dialog.ApplyButton()->geometry(), bar.apply);
    EXPECT_EQ(dialog.CancelButton()->geometry(), bar.cancel);
    EXPECT_EQ(dialog.ResetButton()->geometry(), bar.reset);
    EXPECT_EQ(dialog.ApplyButton()->text(), "Apply");
    EXPECT_EQ(dialog.ResetButton()->text(), "Reset settings");
}

TEST_F(SettingsDialogTest, ChangingTheLanguageRenewsTheTextsOfOpenWindowsAndIsSaved) {
    BoundWindow window;
    EXPECT_EQ(window.caption->text(), "Options");
    COptionsDlg dialog(nullptr, Context());
    ASSERT_TRUE(ui_test::ShowActive(dialog));
    dialog.LanguageCombo()->setCurrentIndex(1);
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // The manager knows the language by its code, while the record and the store keep its display
    // name.
    EXPECT_EQ(locale->GetCurrentLanguage(), u"tt");
    EXPECT_EQ(record.Locale, u"Testisch");
    EXPECT_EQ(window.windowTitle(), "Einstellungen");
    EXPECT_EQ(window.caption->text(), QString::fromUtf8("Optionen für Testisch"));
    EXPECT_EQ(store.saveCount, 1);
    EXPECT_EQ(Saved("Locale"), SettingValue::String(u"Testisch"));
    EXPECT_EQ(Saved("disableUpdates"), SettingValue::Dword(0));

    // Opened again, the dialog speaks the new language and starts on it.
    COptionsDlg again(nullptr, Context());
    // Sizes the dialog without showing it, which is enough to read its texts.
    again.FitToContent();
    EXPECT_EQ(again.windowTitle(), QString::fromUtf8("Optionen für Testisch"));
    EXPECT_EQ(again.LanguageCombo()->currentIndex(), 1);
    EXPECT_EQ(again.ApplyButton()->text(), QString::fromUtf8("Übernehmen"));
}

TEST_F(SettingsDialogTest, CancelAndEscapeKeepTheLanguageAndStoreNothing) {
    BoundWindow window;
    // Counts the signal that makes windows fetch their texts again; it must stay silent when the
    // dialog is left without applying.
    QSignalSpy changes(&LanguageEvents(), &UiLanguageEvents::languageChanged);
    {
        COptionsDlg dialog(nullptr, Context());
        ASSERT_TRUE(ui_test::ShowActive(dialog));
        dialog.LanguageCombo()->setCurrentIndex(1);
        // Both controls are changed before leaving, so a value written early would show in the
        // record below.
        dialog.UpdatesSwitch()->click();
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
        COptionsDlg dialog(nullptr, Context());
        ASSERT_TRUE(ui_test::ShowActive(dialog));
        dialog.LanguageCombo()->setCurrentIndex(1);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(locale->GetCurrentLanguage(), u"en");
    EXPECT_EQ(record.Locale, u"English");
    EXPECT_FALSE(record.disableUpdates);
    EXPECT_EQ(store.saveCount, 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(window.caption->text(), "Options");
}

// Applying always saves, but the change signal is sent only for a different language, so open
// windows are spared a needless refresh.
TEST_F(SettingsDialogTest, ApplyWithTheSameLanguageSavesWithoutRenewingTexts) {
    QSignalSpy changes(&LanguageEvents(), &UiLanguageEvents::languageChanged);
    COptionsDlg dialog(nullptr, Context());
    ASSERT_TRUE(ui_test::ShowActive(dialog));
    QTest::keyClick(dialog.LanguageCombo(), Qt::Key_Return);  // Enter applies
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(store.saveCount, 1);
    EXPECT_EQ(Saved("Locale"), SettingValue::String(u"English"));
}

TEST_F(SettingsDialogTest, ALanguageWhoseFileCannotBeReadShowsTheBuiltInEnglish) {
    // Listed while its file was good; unreadable (too large) by the time it is chosen.
    {
        // The inner block closes the stream, so the content is on disk before the new manager
        // reads the folder.
        std::ofstream good(folder.path() / "xx.lan", std::ios::binary);
        // The leading bytes are a literal of their own because a hex escape takes in all hex
        // digits that follow: the A of APP_LANGUAGE would otherwise be joined to the last one.
        good << "\xEF\xBB\xBF"
                "APP_LANGUAGE=Kaputt\nIDC_OPTIONS=Kaputte Optionen\n";
    }
    locale = std::make_unique<app::LocaleManager>(folder.path());
    // The manager and the record are moved to the test language together, since they hold it
    // separately. The dialog must then start on index 1.
    locale->SetLanguage(u"tt");
    record.Locale = u"Testisch";
    BoundWindow window;
    EXPECT_EQ(window.caption->text(), QString::fromUtf8("Optionen für Testisch"));
    {
        std::ofstream broken(folder.path() / "xx.lan", std::ios::binary | std::ios::trunc);
        // More than 5 MiB of filler follow a valid looking line, so a reader that used the start
        // of the file would show "Kaputt" instead of the built-in text.
        broken << "\xEF\xBB\xBF"
                  "IDC_OPTIONS=Kaputt\n"
               << std::string(5 * 1024 * 1024, 'x');
    }

    COptionsDlg dialog(nullptr, Context());
    ASSERT_TRUE(ui_test::ShowActive(dialog));
    QComboBox* combo = dialog.LanguageCombo();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 1);
    ASSERT_EQ(combo->itemText(2), "Kaputt");
    combo->setCurrentIndex(2);
    QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);

    // The choice is kept in both places although the file gives no texts; only the displayed texts
    // fall back.
    EXPECT_EQ(locale->GetCurrentLanguage(), u"xx");
    EXPECT_EQ(record.Locale, u"Kaputt");
    // Neither the test language's texts nor the broken file's: the built-in ones.
    EXPECT_EQ(window.caption->text(), "Options");
    EXPECT_EQ(window.windowTitle(), "Settings");
    EXPECT_EQ(locale->GetText("UI_SET_APPLY"), locale->GetDefaultText("UI_SET_APPLY"));
}

TEST_F(SettingsDialogTest, UpdateSwitchAndResetReachTheSettingsStoreOnApply) {
    {
        COptionsDlg dialog(nullptr, Context());
        ASSERT_TRUE(ui_test::ShowActive(dialog));
        // The switch and the record have opposite senses: switch on means disableUpdates is 0.
        // Turning it off must therefore save 1.
        CUiSwitch* updates = dialog.UpdatesSwitch();
        QTest::mouseClick(updates, Qt::LeftButton);
        EXPECT_FALSE(updates->isChecked());
        QTest::mouseClick(dialog.ApplyButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(record.disableUpdates);
    EXPECT_EQ(Saved("disableUpdates"), SettingValue::Dword(1));

    COptionsDlg dialog(nullptr, Context());
    ASSERT_TRUE(ui_test::ShowActive(dialog));
    EXPECT_FALSE(dialog.UpdatesSwitch()->isChecked());
    dialog.LanguageCombo()->setCurrentIndex(1);
    QTest::mouseClick(dialog.ResetButton(), Qt::LeftButton);
    // Reset turns the update check on again, leaves the language and stores nothing yet.
    EXPECT_TRUE(dialog.UpdatesSwitch()->isChecked());
    EXPECT_EQ(dialog.LanguageCombo()->currentIndex(), 1);
    EXPECT_TRUE(dialog.isVisible());
    // Still the one save from the first dialog: Reset changes the controls, and the record keeps
    // its old value until Apply.
    EXPECT_EQ(store.saveCount, 1);
    EXPECT_TRUE(record.disableUpdates);

    // Back to the language in use, so the Apply below carries the reset switch and no language
    // change.
    dialog.LanguageCombo()->setCurrentIndex(0);
    QTest::keyClick(dialog.ApplyButton(), Qt::Key_Space);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(record.disableUpdates);
    EXPECT_EQ(Saved("disableUpdates"), SettingValue::Dword(0));
    EXPECT_EQ(store.saveCount, 2);
}

// A settings dialog with rows of its own, taller than a small work area.
class TallSettingsDlg : public CUiSettingsDlg {
public:
    using CUiSettingsDlg::CUiSettingsDlg;
    // Stays empty until the base class builds the page through AddPageRows. A call from the base
    // constructor would not reach that override, so tests read the rows after the dialog has been
    // shown.
    std::vector<QComboBox*> rows;
    bool valid = true;
    // These counters and the valid flag let a test see which hooks the base calls, and make the
    // page refuse.
    int applied = 0;
    int resets = 0;

protected:
    // Rows have to be added between BeginCard and EndCard. This card comes before the general one,
    // so its rows are first in the tab order.
    void AddPageRows() override {
        BeginCard("UI_SET_GENERAL");
        for (int i = 0; i < 8; ++i) rows.push_back(AddCardComboRow(2000 + i, "STATIC_LANGUAGE"));
        EndCard();
    }
    void ApplyPageRows() override { ++applied; }
    void ResetPageRows() override { ++resets; }
    bool ValidatePageRows() override { return valid; }
};

TEST_F(SettingsDialogTest, TallContentScrollsAndKeysKeepTheFocusedRowInView) {
    TallSettingsDlg dialog(nullptr, Context(400));
    ASSERT_TRUE(ui_test::ShowActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), "Settings");
    ASSERT_TRUE(dialog.Scrolls());
    // This class's own card and the general card of the base.
    EXPECT_EQ(dialog.Cards().size(), 2u);
    EXPECT_GT(dialog.ContentHeight(), dialog.ViewportHeight());
    // The dialog keeps 24 free of the work area: at most 376 of 400.
    EXPECT_LE(dialog.height(), 400 - 24);
    QScrollArea* area = dialog.findChild<QScrollArea*>();
    // The viewport keeps the full dialog width, so the scroll bar takes no room from the rows.
    EXPECT_EQ(area->viewport()->width(), 560);
    EXPECT_EQ(area->verticalScrollBar()->singleStep(), 2 * UiRowHeight(96));
    EXPECT_EQ(area->verticalScrollBar()->pageStep(), dialog.ViewportHeight());
    EXPECT_EQ(QApplication::focusWidget(), dialog.rows[0]);

    // Tab through every row: each focused row is shown with the margin.
    std::vector<QWidget*> order(dialog.rows.begin(), dialog.rows.end());
    order.push_back(dialog.LanguageCombo());
    order.push_back(dialog.UpdatesSwitch());
    for (size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), order[i]) << i;
        // The rectangle is relative to the visible part, so it moves as the content scrolls.
        const QRect shown = dialog.ClientRectOf(order[i]);
        EXPECT_GE(shown.top(), 14) << i;
        // QRect::bottom is the last pixel inside, hence the + 1 before the margin of 14 is added.
        EXPECT_LE(shown.bottom() + 1 + 14, dialog.ViewportHeight()) << i;
    }
    EXPECT_GT(dialog.ScrollPosition(), 0);
    // Back up to the first row.
    for (size_t i = order.size() - 1; i > 0; --i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.rows[0]);
    // Ten controls take nine steps back. Scrolling up has to leave the same margin as scrolling
    // down did.
    EXPECT_EQ(dialog.ClientRectOf(dialog.rows[0]).top(), 14);

    // One wheel notch towards the user scrolls three lines of the font height.
    dialog.ScrollContentTo(0);
    QWidget* viewport = dialog.findChild<QScrollArea*>()->viewport();
    const QPointF at(10, 10);
    // An angle delta of -120 is one notch of a standard wheel, turned towards the user.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_EQ(dialog.ScrollPosition(), 3 * UiRowHeight(96));
    // Over a list that does not have the focus the wheel scrolls too and the choice stays.
    QComboBox* language = dialog.LanguageCombo();
    ASSERT_FALSE(language->hasFocus());
    // A QComboBox normally changes its choice on the wheel, so the event has to be passed on to
    // the scrolling content. The second notch adds to the first: 3 + 3 rows.
    QWheelEvent overList(at, language->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(language, &overList);
    EXPECT_EQ(dialog.ScrollPosition(), 6 * UiRowHeight(96));
    EXPECT_EQ(language->currentIndex(), 0);
    // Far beyond the end, so the position must be held at content height minus viewport height.
    dialog.ScrollContentTo(100000);
    EXPECT_EQ(dialog.ScrollPosition(), dialog.ContentHeight() - dialog.ViewportHeight());

    // A page that refuses keeps the dialog open and stores nothing.
    dialog.valid = false;
    // Validation comes before anything is applied, so a refusal leaves the apply counter and the
    // save count at 0.
    dialog.Apply();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.applied, 0);
    EXPECT_EQ(store.saveCount, 0);
    // Reset does not ask for validation and works while the page would refuse.
    dialog.Reset();
    EXPECT_EQ(dialog.resets, 1);
    dialog.valid = true;
    dialog.Apply();
    EXPECT_EQ(dialog.applied, 1);
    EXPECT_EQ(store.saveCount, 1);
}

// The limit is dropped when too little would remain: a work area of 400 makes this same dialog
// scroll, but 200 gives it its whole content height plus the bar of 64, even though that is taller
// than the work area.
TEST_F(SettingsDialogTest, ASmallWorkAreaTakesTheFullHeightWithoutScrolling) {
    TallSettingsDlg dialog(nullptr, Context(200));
    dialog.FitToContent();
    EXPECT_FALSE(dialog.Scrolls());
    EXPECT_EQ(dialog.height(), dialog.ContentHeight() + 64);
    EXPECT_EQ(dialog.width(), 560);
}

// Writes into the build folder; the image format follows from the file name's suffix. A failed
// save is reported without ending the test, so the remaining pictures are still written.
void WritePicture(QWidget& dialog, const char* name) {
    const QString path = QStringLiteral(POSTREL_BUILD_DIR "/") + QString::fromLatin1(name);
    EXPECT_TRUE(ui_test::Picture(dialog).save(path)) << name;
}

TEST_F(SettingsDialogTest, WritesPicturesInEnglishAndInTheTestLanguage) {
    {
        COptionsDlg dialog(nullptr, Context());
        ASSERT_TRUE(ui_test::ShowActive(dialog));
        WritePicture(dialog, "settings_dialog_en.png");
    }
    // Set after the first dialog is gone, so the next two are built in the test language.
    locale->SetLanguage(u"tt");
    record.Locale = u"Testisch";
    // Shows the update switch in its off position in the second picture.
    record.disableUpdates = true;
    {
        COptionsDlg dialog(nullptr, Context());
        ASSERT_TRUE(ui_test::ShowActive(dialog));
        // Cues are on and the focus moves from the language list to the switch, so the picture
        // includes the keyboard focus mark.
        SetKeyboardCuesShown(true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        WritePicture(dialog, "settings_dialog_tt.png");
    }
    {
        TallSettingsDlg dialog(nullptr, Context(400));
        ASSERT_TRUE(ui_test::ShowActive(dialog));
        // Stops part way down, so that the picture shows content cut off at the top.
        dialog.ScrollContentTo(60);
        WritePicture(dialog, "settings_dialog_scrolled.png");
    }
}

}  // namespace
