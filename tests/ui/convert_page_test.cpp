/*
 * Drives the whole convert page with mouse and keys and checks what reaches the settings record,
 * the visible rows and the captions. Most tests use the harness, whose page writes to a record of
 * its own and calls back at each store, so the stores counter shows that one choice means one
 * store and that code loading values means none. The more-options state is shared by all pages of
 * the run, so tests that toggle it put it back, and those that need it off turn it off first.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "convert_page_support.h"
#include "ui/controls/link_button.h"
#include "ui/controls/push_button.h"
#include "ui/controls/radio_card.h"
#include "ui/controls/segmented.h"
#include "ui/controls/switch.h"

namespace {

using namespace ui;
using ui_test::ConvertPageHarness;

void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// The user-visible values of the record, for comparing before and after.
struct MailValues {
    int format, outputMode, attachMode;
    std::u16string name;
    bool images, pageBreak;
    // Lets whole sets of values be compared with EXPECT_EQ and EXPECT_NE.
    bool operator==(const MailValues&) const = default;
};
// Returns copies, so a set taken earlier keeps its values when the record changes later.
MailValues ValuesOf(const app::SettingsRecord& r) {
    return {r.eml_format,         r.eml_output_mode, r.mail_attach_mode, r.eml_merged_output_name,
            r.eml_include_images, r.mail_page_break};
}

void ToggleMoreOptions(CPageConvert& page) { Click(page.MoreOptionsLink()); }

// The more-options state belongs to the whole program run; each test starts with it off.
void EnsureFewerOptions(CPageConvert& page) {
    if (CPageConvert::MoreOptionsShown()) ToggleMoreOptions(page);
}

TEST(ConvertPage, EachUserChoiceReachesTheRecordOnce) {
    ConvertPageHarness h;
    CPageConvert& page = *h.page;
    ASSERT_TRUE(ui_test::ShowActive(h.window));
    EnsureFewerOptions(page);
    // Neither building the page nor toggling more options counts as a store.
    EXPECT_EQ(h.stores, 0);

    Click(page.FormatCards()->Item(1));  // HTML
    // One store covers both changes: the format and the default name that follows it from
    // combined.pdf to combined.html.
    EXPECT_EQ(h.stores, 1);
    EXPECT_EQ(h.record.eml_format, 1);
    EXPECT_EQ(h.record.eml_merged_output_name, u"combined.html");
    EXPECT_EQ(page.NameEdit()->text(), "combined.html");

    Click(page.OutputCards()->Item(0));  // one file per message
    EXPECT_EQ(h.stores, 2);
    EXPECT_EQ(h.record.eml_output_mode, 0);
    EXPECT_TRUE(page.NameEdit()->isHidden());
    // A page break between messages only has a use in a combined file, so its switch goes off with
    // the name row.
    EXPECT_FALSE(page.PageBreakSwitch()->isEnabled());
    Click(page.OutputCards()->Item(0));  // already chosen
    EXPECT_EQ(h.stores, 2);
    Click(page.OutputCards()->Item(1));
    EXPECT_EQ(h.stores, 3);
    EXPECT_EQ(h.record.eml_output_mode, 1);
    EXPECT_FALSE(page.NameEdit()->isHidden());

    Click(page.ImagesSwitch());
    EXPECT_EQ(h.stores, 4);
    EXPECT_FALSE(h.record.eml_include_images);

    ToggleMoreOptions(page);
    // The more-options state is not part of the record, so toggling it stores nothing.
    EXPECT_EQ(h.stores, 4);
    Click(page.PageBreakSwitch());
    EXPECT_EQ(h.stores, 5);
    EXPECT_TRUE(h.record.mail_page_break);

    page.AttachList()->setFocus();
    // Moves the focused list from entry 0 to 1, which the page treats as a user choice.
    QTest::keyClick(page.AttachList(), Qt::Key_Down);
    EXPECT_EQ(h.stores, 6);
    EXPECT_EQ(h.record.mail_attach_mode, 1);

    page.NameEdit()->setFocus();
    page.NameEdit()->selectAll();
    QTest::keyClicks(page.NameEdit(), "mine.pdf");  // every keystroke stores
    // 6 stores so far plus the 8 characters of "mine.pdf" make 14. The first key replaces the
    // selected text in a single change, and each part typed on the way is a valid name.
    EXPECT_EQ(h.stores, 14);
    EXPECT_EQ(h.record.eml_merged_output_name, u"mine.pdf");

    Click(page.FormatCards()->Item(2));  // text: a name of the user's own stays
    EXPECT_EQ(h.stores, 15);
    EXPECT_EQ(h.record.eml_format, 2);
    EXPECT_EQ(h.record.eml_merged_output_name, u"mine.pdf");
    EXPECT_FALSE(page.AttachList()->isEnabled());
    // Text output switches the attachments list off but keeps the stored mode, so it is still
    // there when the format goes back to PDF.
    EXPECT_EQ(h.record.mail_attach_mode, 1);
    Click(page.FormatCards()->Item(0));
    EXPECT_TRUE(page.AttachList()->isEnabled());
    EXPECT_EQ(h.stores, 16);

    // The keyboard reaches the output cards: an arrow on a card chooses the other one.
    page.OutputCards()->Item(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.OutputCards()->Item(1), Qt::Key_Up);
    EXPECT_EQ(h.stores, 17);
    EXPECT_EQ(h.record.eml_output_mode, 0);
    // Switches the extra rows off again for the tests that run after this one.
    ToggleMoreOptions(page);
}

TEST(ConvertPage, ProgrammaticChangesStoreNothing) {
    app::SettingsRecord start;
    start.eml_format = 1;
    start.eml_output_mode = 0;
    start.eml_merged_output_name = u"mails.html";
    start.mail_attach_mode = 2;
    start.mail_page_break = true;
    // Building the page from values other than the defaults must show them without writing them
    // back.
    ConvertPageHarness h(start);
    CPageConvert& page = *h.page;
    const MailValues before = ValuesOf(h.record);
    EXPECT_EQ(page.FormatList()->currentIndex(), 1);
    EXPECT_EQ(page.FormatCards()->SelectedIndex(), 1);
    EXPECT_EQ(page.OutputCards()->SelectedIndex(), 0);
    EXPECT_EQ(page.NameEdit()->text(), "mails.html");
    EXPECT_EQ(page.AttachList()->currentIndex(), 2);
    EXPECT_TRUE(page.PageBreakSwitch()->isChecked());

    // A language change.
    ui::SetUiTextLookup([](std::string_view key) { return u"<" + app::GetText(key) + u">"; });
    // The lookup set above puts each text in angle brackets, which tells new texts from old ones.
    // Refilling the lists must keep their selections, here entry 2 of the attachments. The harness
    // clears the lookup at its end.
    page.RetranslatePage();
    EXPECT_EQ(page.MoreOptionsLink()->text(), "<More options>");
    EXPECT_EQ(page.OutputCards()->Item(0)->text(), "<One file per message>");
    EXPECT_EQ(page.AttachList()->currentIndex(), 2);
    EXPECT_EQ(page.AttachList()->itemText(0), "<Embed in the PDF>");

    // Loading other values.
    h.record.eml_format = 0;
    h.record.eml_output_mode = 1;
    h.record.eml_merged_output_name = u"combined.pdf";
    h.record.eml_include_images = false;
    const MailValues loaded = ValuesOf(h.record);
    // Sets the controls from the record. Their change signals must not be taken for user choices,
    // or half-loaded values would be stored over the record.
    page.LoadMailOptions();
    EXPECT_EQ(page.FormatCards()->SelectedIndex(), 0);
    EXPECT_EQ(page.OutputCards()->SelectedIndex(), 1);
    EXPECT_FALSE(page.ImagesSwitch()->isChecked());
    // Caption follows the loaded format: PDF now has its own wording where HTML had "One file per
    // message".
    EXPECT_EQ(page.OutputCards()->Item(0)->text(), "<One PDF per message>");
    EXPECT_EQ(h.stores, 0);
    EXPECT_EQ(ValuesOf(h.record), loaded);
    // Makes sure the load brought different values, so that the checks above mean something.
    EXPECT_NE(loaded, before);
}

TEST(ConvertPage, CombinedNameRefusesAPath) {
    ConvertPageHarness h;
    CPageConvert& page = *h.page;
    ASSERT_TRUE(ui_test::ShowActive(h.window));
    page.NameEdit()->setFocus();
    page.NameEdit()->selectAll();
    // Each step on the way (".", "..", "../", "../x") is a refused name, so the record still holds
    // its default at the end.
    QTest::keyClicks(page.NameEdit(), "../x");
    EXPECT_EQ(page.NameEdit()->text(), "../x");  // nothing the user typed is lost
    EXPECT_EQ(h.record.eml_merged_output_name, u"combined.pdf");
    EXPECT_TRUE(page.NameEdit()->property("nameRefused").toBool());
    EXPECT_FALSE(page.NameEdit()->toolTip().isEmpty());

    page.NameEdit()->selectAll();
    // The first two keys give "." and "..", still refused; the third makes a valid name, which is
    // stored and clears the mark and the tooltip.
    QTest::keyClicks(page.NameEdit(), "..x");
    EXPECT_EQ(h.record.eml_merged_output_name, u"..x");
    EXPECT_FALSE(page.NameEdit()->property("nameRefused").toBool());
    EXPECT_TRUE(page.NameEdit()->toolTip().isEmpty());

    for (const char* refused : {".", "..", "a/b"}) {
        // Text set by code goes through the same check as typed text, and the record keeps the
        // last accepted name.
        page.NameEdit()->setText(refused);
        EXPECT_EQ(h.record.eml_merged_output_name, u"..x") << refused;
    }
    // One byte over the limit of 255. The edit takes up to 259 characters, so the text arrives
    // uncut and it is the name check that refuses it.
    page.NameEdit()->setText(QString(256, 'n'));
    EXPECT_EQ(h.record.eml_merged_output_name, u"..x");
    EXPECT_EQ(page.NameEdit()->maxLength(), 259);
}

TEST(ConvertPage, MoreOptionsShowsTheExtraRows) {
    ConvertPageHarness h;
    CPageConvert& page = *h.page;
    ASSERT_TRUE(ui_test::ShowActive(h.window));
    EnsureFewerOptions(page);
    const int fewerHeight = page.GetPreferredHeight(440);
    EXPECT_TRUE(page.PageBreakSwitch()->isHidden());
    EXPECT_TRUE(page.AttachList()->isHidden());
    EXPECT_TRUE(page.RenameButton()->isHidden());
    EXPECT_EQ(page.MoreOptionsLink()->text(), "More options");

    QSignalSpy relayout(&page, &CPageConvert::PreferredHeightChanged);
    QSignalSpy rename(&page, &CPageConvert::RenameRequested);
    ToggleMoreOptions(page);
    // One signal per toggle tells the owner of the page to give it its new height.
    EXPECT_EQ(relayout.count(), 1);
    EXPECT_TRUE(CPageConvert::MoreOptionsShown());
    EXPECT_EQ(page.MoreOptionsLink()->text(), "Fewer options");
    EXPECT_FALSE(page.PageBreakSwitch()->isHidden());
    EXPECT_FALSE(page.AttachList()->isHidden());
    EXPECT_FALSE(page.RenameButton()->isHidden());
    EXPECT_EQ(page.RenameButton()->text(), QString("Rename FIles") + QChar(0x2026));
    EXPECT_GT(page.GetPreferredHeight(440), fewerHeight);

    // The harness does not listen to PreferredHeightChanged, so the test gives the page its new
    // height itself.
    h.Resize(440);
    Click(page.RenameButton());
    EXPECT_EQ(rename.count(), 1);
    // The rename button only sends its signal; the record is not touched.
    EXPECT_EQ(h.stores, 0);

    // A second page (as after a restart within the same run) keeps the state; nothing stores it.
    ConvertPageHarness other;
    // The new page starts with the extra rows shown, without a click on its own link.
    EXPECT_FALSE(other.page->RenameButton()->isHidden());
    ToggleMoreOptions(page);
    EXPECT_FALSE(CPageConvert::MoreOptionsShown());
}

TEST(ConvertPage, OutputModesAndCaptions) {
    ConvertPageHarness h;
    CPageConvert& page = *h.page;
    ASSERT_TRUE(ui_test::ShowActive(h.window));
    EXPECT_EQ(page.OutputCards()->Item(0)->text(), "One PDF per message");
    EXPECT_EQ(page.OutputCards()->Item(1)->text(), "Combine into one PDF");
    EXPECT_EQ(page.FormatCards()->Item(2)->text(), "TXT");

    const int combinedHeight = page.GetPreferredHeight(440);
    const int switchTopCombined = page.ImagesSwitch()->y();
    Click(page.OutputCards()->Item(0));
    // The preferred height is the same in both output modes, although the rows below the name move
    // up when it is hidden. Switching modes therefore does not ask for another page height.
    EXPECT_EQ(page.GetPreferredHeight(440), combinedHeight);
    EXPECT_LT(page.ImagesSwitch()->y(), switchTopCombined);
    EXPECT_TRUE(page.NameEdit()->isHidden());
    // Hidden and disabled together, so the name edit can take neither focus nor input in this
    // mode.
    EXPECT_FALSE(page.NameEdit()->isEnabled());

    Click(page.FormatCards()->Item(1));
    EXPECT_EQ(page.OutputCards()->Item(0)->text(), "One file per message");
    EXPECT_EQ(page.OutputCards()->Item(1)->text(), "Combine into one file");
    // The default name follows the format even while its row is hidden, so it is right when the
    // user goes back to combined output.
    EXPECT_EQ(page.NameEdit()->text(), "combined.html");

    Click(page.OutputCards()->Item(1));
    EXPECT_FALSE(page.NameEdit()->isHidden());
    EXPECT_EQ(page.ImagesSwitch()->y(), switchTopCombined);

    // A narrow page stacks the name label above its edit.
    h.Resize(200);
    // Stacked, the edit starts at the left edge and takes the full 200 pixels.
    EXPECT_EQ(page.NameEdit()->x(), 0);
    EXPECT_EQ(page.NameEdit()->width(), 200);
}

TEST(ConvertPage, TabVisitsEveryChoiceInOrder) {
    ConvertPageHarness h;
    CPageConvert& page = *h.page;
    ASSERT_TRUE(ui_test::ShowActive(h.window));
    EnsureFewerOptions(page);
    page.FormatCards()->Item(0)->setFocus(Qt::TabFocusReason);
    // Each card group is one tab stop on its selected card, so the first Tab leaves the formats
    // and lands on output card 1, the default. With more options off, the link is the last stop
    // checked.
    const QWidget* expected[] = {page.OutputCards()->Item(1), page.NameEdit(), page.ImagesSwitch(),
                                 page.MoreOptionsLink()};
    for (const QWidget* next : expected) {
        // Goes to whichever widget has the focus now, so each step starts where the last one
        // ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    EXPECT_EQ(h.stores, 0);
}

TEST(ConvertPage, ReturnAndEscapeDoNothing) {
    // Set before the page is built, which reads its texts through this lookup, and destroyed after
    // the dialog. The harness is not used, as the page has to sit in a dialog here.
    ui_test::EnglishTexts texts;
    app::SettingsRecord record;
    int stores = 0;
    // Declared after the record and the counter, so the page it owns is destroyed before the two
    // things it refers to.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* page = new CPageConvert(&dialog, record, [&] { ++stores; });
    page->setMinimumSize(440, page->GetPreferredHeight(440));
    layout->addWidget(page);
    auto* start = new QPushButton("Start", &dialog);
    // In a QDialog, Return normally clicks the default button and Escape rejects the dialog. The
    // page has to keep both keys from getting that far.
    start->setDefault(true);
    layout->addWidget(start);
    QSignalSpy started(start, &QPushButton::clicked);
    QSignalSpy finished(&dialog, &QDialog::finished);
    ASSERT_TRUE(ui_test::ShowActive(dialog));

    page->NameEdit()->setFocus();
    QTest::keyClick(page->NameEdit(), Qt::Key_Return);
    QTest::keyClick(page->NameEdit(), Qt::Key_Escape);
    page->ImagesSwitch()->setFocus();
    // Return on the switch must not reach the default button either, and must not toggle the
    // switch, as the store count of 0 shows.
    QTest::keyClick(page->ImagesSwitch(), Qt::Key_Return);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(stores, 0);
}

}  // namespace
