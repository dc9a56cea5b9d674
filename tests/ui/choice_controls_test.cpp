/*
 * Sends mouse clicks and keys to tiles and cards that stand in front of a hidden combo box or
 * check box, and checks that a user choice reaches the hidden control once while selections made
 * by code leave it alone. Signal spies on the hidden control do the counting. The fixture builds
 * the page for the segmented tests, the radio card test builds its own, and the last test calls
 * the measuring functions without a page. Tests that use keys or focus show the page through
 * ShowActive first.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include "ui/controls/own_control_measures.h"
#include "ui/controls/radio_card.h"
#include "ui/controls/segmented.h"
#include "widget_test_support.h"

namespace {

using namespace ui;

// A page with a hidden format combo box driven by three tiles; tile 2 maps outside the list
// unless the combo box has more entries.
class SegmentedTest : public testing::Test {
protected:
    SegmentedTest() {
        page.resize(420, 120);
        combo = new QComboBox(&page);
        combo->addItems({"PDF", "HTML", "Text", "Other"});
        combo->setCurrentIndex(0);
        combo->hide();
        // The list maps tiles to combo entries: tile 1 stands for entry 2 (Text), entries 1 and 3
        // have no tile, and 5 lies past the four entries.
        group = new CUiSegmented(&page, 1033, combo, {0, 2, 5}, 1, "FORMAT");
        group->AddItem("PDF", "PDF_DESC", 0);
        group->AddItem("HTML", "", 0);
        group->AddItem("TEXT", "", 0);
        group->setGeometry(10, 10, 400, 60);
        group->SyncFromSource();
        // Made last, so the index changes of the set-up (-1 to 0 when the first entry is added)
        // are not counted.
        changes = std::make_unique<QSignalSpy>(combo, &QComboBox::currentIndexChanged);
    }

    void ClickTile(int i) { QTest::mouseClick(group->Item(i), Qt::LeftButton); }

    ui_test::CuesReset cues;
    // Owns the combo box and the group as its children. Members go in reverse order, so the spy is
    // gone before the page deletes the combo box it watches.
    QWidget page;
    QComboBox* combo;
    CUiSegmented* group;
    std::unique_ptr<QSignalSpy> changes;
};

TEST_F(SegmentedTest, EachUserChoiceChangesTheComboOnce) {
    ASSERT_TRUE(ui_test::ShowActive(page));
    EXPECT_EQ(group->SelectedIndex(), 0);
    // Tiles are numbered from 1000 by position, not from the group's own id 1033.
    EXPECT_EQ(group->Item(0)->property("ctrlId").toInt(), 1000);
    EXPECT_EQ(group->Item(2)->property("ctrlId").toInt(), 1002);

    // The tile index and the entry index differ here: tile 1 selects entry 2.
    ClickTile(1);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(group->SelectedIndex(), 1);
    EXPECT_TRUE(group->Item(1)->isChecked());
    EXPECT_FALSE(group->Item(0)->isChecked());

    ClickTile(1);  // already selected
    EXPECT_EQ(changes->count(), 1);

    ClickTile(2);  // maps to entry 5 of a four-entry list
    // The refused click leaves the combo box as it was, and the tile selection is back on tile 1.
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(group->SelectedIndex(), 1);

    // Space on a focused tile is a user choice too: entry 2 goes back to 0, the second change.
    group->Item(0)->setFocus();
    QTest::keyClick(group->Item(0), Qt::Key_Space);
    EXPECT_EQ(changes->count(), 2);
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(SegmentedTest, ProgrammaticChangesLeaveTheComboAlone) {
    group->SetSelection(1);
    // An index without a tile clears the selection rather than keeping tile 1.
    group->SetSelection(7);
    EXPECT_EQ(group->SelectedIndex(), -1);
    group->Item(1)->click();  // a click no user made shows the source again
    EXPECT_EQ(group->SelectedIndex(), 0);
    group->SyncFromSource();
    group->Relocalize();
    {
        // Keeps the combo box's signal from the group and the spy, so only the explicit sync below
        // can pick up entry 3.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(3);  // the page itself, loading settings
    }
    group->SyncFromSource();
    EXPECT_EQ(group->SelectedIndex(), -1);  // no tile stands for entry 3
    EXPECT_EQ(changes->count(), 0);
    EXPECT_EQ(combo->currentIndex(), 3);

    // The tiles take over the enabled state of the combo box on the next sync, after which a click
    // on them does nothing.
    combo->setEnabled(false);
    group->SyncFromSource();
    EXPECT_FALSE(group->Item(0)->isEnabled());
    ClickTile(1);
    EXPECT_EQ(changes->count(), 0);
}

TEST_F(SegmentedTest, TilesFillTheRowByTheirNaturalWidths) {
    // One tile has a description: two text rows.
    EXPECT_EQ(group->GetPreferredHeight(), 54);
    // Places the tiles and returns the height they take, which has to agree with the preferred
    // height.
    EXPECT_EQ(group->LayoutItems(), 54);
    const QRect first = group->Item(0)->geometry(), last = group->Item(2)->geometry();
    EXPECT_EQ(first.left(), 0);
    // QRect::right() is left + width - 1, hence the + 1 to get the edge. The 8 in the next check
    // is the gap between tiles.
    EXPECT_EQ(last.right() + 1, group->width());
    EXPECT_EQ(group->Item(1)->geometry().left(), first.right() + 1 + 8);
    // Too narrow for equal widths: the tile with the wider text gets more room.
    group->resize(150, 60);
    group->LayoutItems();
    EXPECT_GT(group->Item(0)->width(), group->Item(1)->width());
    EXPECT_EQ(group->Item(2)->geometry().right() + 1, 150);
    // The bar's own width: every tile as wide as the widest.
    EXPECT_EQ(group->PreferredWidth() % 3, 0);
    EXPECT_GE(group->PreferredWidth(), 3 * 34);
}

TEST_F(SegmentedTest, MnemonicChoosesOnce) {
    // Becomes the fourth tile, index 3, while the map has only three entries.
    group->AddItem("&Other", "", 0);
    ASSERT_TRUE(ui_test::ShowActive(page));
    QTest::keyClick(&page, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(changes->count(), 0);  // tile 3 maps to no entry
    group->Item(1)->setText("&HTML");
    QTest::keyClick(&page, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(1));
    // The mnemonic of the tile already selected counts as no new choice.
    QTest::keyClick(&page, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(changes->count(), 1);
}

TEST_F(SegmentedTest, TabLandsOnTheSelectedTileAndArrowsChoose) {
    // Created after the group, it comes last in Qt's focus chain, so Tab from it wraps round to
    // the group.
    QWidget* before = new QCheckBox("before", &page);
    before->setGeometry(10, 80, 100, 20);
    ASSERT_TRUE(ui_test::ShowActive(page));
    {
        // With the signal blocked the spy stays at 0, so the single change counted further down is
        // the arrow key's.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(2);
    }
    group->SyncFromSource();
    // Only the selected tile takes focus by Tab, which makes the group one tab stop; the arrows
    // move inside it.
    EXPECT_EQ(group->Item(1)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(group->Item(0)->focusPolicy(), Qt::ClickFocus);

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(1));
    EXPECT_TRUE(KeyboardCuesShown());

    QTest::keyClick(group->Item(1), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), group->Item(0));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(changes->count(), 1);

    // Focus given to the group itself is handed on to the selected tile.
    group->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), group->Item(0));
}

TEST(RadioCard, DrivesItsCheckBoxOncePerChoice) {
    QWidget page;
    page.resize(300, 200);
    auto* box = new QCheckBox(&page);
    box->hide();
    // Lives on the stack with the page as parent. Declared after the page, it is destroyed first
    // and leaves the page's child list; the other way round the page would delete it.
    CUiRadioCard cards(&page, 1080, box, 1, "MODE");
    cards.AddItem("ONE_PER_MESSAGE", "ONE_DESC", 0);
    cards.AddItem("COMBINED", "COMBINED_DESC", 0);
    cards.setGeometry(0, 0, 300, cards.GetPreferredHeight());
    cards.SyncFromSource();
    EXPECT_EQ(cards.SelectedIndex(), 0);
    ASSERT_TRUE(ui_test::ShowActive(page));

    QSignalSpy clicked(box, &QAbstractButton::clicked);
    QSignalSpy toggled(box, &QAbstractButton::toggled);
    QTest::mouseClick(cards.Item(1), Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(toggled.count(), 1);
    QTest::mouseClick(cards.Item(1), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);

    // Moves the cards only. The box is still checked, so the sync brings card 1 back and nothing
    // is toggled.
    cards.SetSelection(0);
    cards.SyncFromSource();
    EXPECT_EQ(cards.SelectedIndex(), 1);
    EXPECT_EQ(toggled.count(), 1);

    QTest::mouseClick(cards.Item(0), Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(clicked.count(), 2);

    EXPECT_EQ(CUiRadioCard(&page, 0, box, -3, "").Value(), 0);
    // Takes the check state, the card that stands for checked, and the number of cards. Unchecked
    // gives the other card of the two; card 3 of 2 does not exist and gives -1.
    EXPECT_EQ(CUiRadioCard::CardForCheck(true, 1, 2), 1);
    EXPECT_EQ(CUiRadioCard::CardForCheck(false, 1, 2), 0);
    EXPECT_EQ(CUiRadioCard::CardForCheck(false, 0, 2), 1);
    EXPECT_EQ(CUiRadioCard::CardForCheck(true, 3, 2), -1);
}

TEST(ChoiceMeasures, PreferredSizesOfTheOwnControls) {
    EXPECT_EQ(SwitchPreferredWidth(60, true, 96), 60 + 12 + 42);
    EXPECT_EQ(SwitchPreferredWidth(0, false, 96), 42);
    // At 144 DPI the gap of 12 becomes 18 and the switch of 42 becomes 63, so the sum is 141.
    EXPECT_EQ(SwitchPreferredWidth(60, true, 144), 60 + 18 + 60 + 3);
    EXPECT_EQ(LinkButtonPreferredWidth(70, 96), 78);
    EXPECT_EQ(AccentButtonPreferredWidth(70, 120), 70 + 46);
    // The wider of the two texts counts: 120 + 2.
    EXPECT_EQ(TitleBlockPreferredWidth(90, 120, 96), 122);
    EXPECT_EQ(SegmentItemWidth(50, 80, true, true, 0, 96), 16);
    EXPECT_EQ(SegmentItemWidth(50, 10, true, false, 0, 96), 72);
    EXPECT_EQ(SegmentItemWidth(50, 10, true, false, 1, 96), 50);
    EXPECT_EQ(SegmentItemWidth(50, 80, false, false, 1, 96), 80);
    EXPECT_EQ(RadioCardRowHeight(17, false, 96), 40);
    EXPECT_EQ(RadioCardRowHeight(17, true, 96), 54);
    EXPECT_EQ(RadioCardRowHeight(26, true, 144), 82);
    // With 1 as first argument the second is the wanted number of columns, held between 1 and the
    // item count: 4 wanted for 3 items gives 3. With 0 the items share one row.
    EXPECT_EQ(SegmentColumnCount(1, 2, 3), 2);
    EXPECT_EQ(SegmentColumnCount(0, 2, 3), 3);
    EXPECT_EQ(SegmentColumnCount(1, 4, 3), 3);
    EXPECT_EQ(SegmentColumnCount(1, 0, 0), 1);
    // The arguments are the map, the tile, the entry count and the current entry. The result is -1
    // when the mapped entry is past the list (5 of 4), already current (2), or when the tile has
    // no place in the map (3).
    EXPECT_EQ(CUiSegmented::EntryToSelect({0, 2, 5}, 2, 4, 0), -1);
    EXPECT_EQ(CUiSegmented::EntryToSelect({0, 2, 5}, 1, 4, 2), -1);
    EXPECT_EQ(CUiSegmented::EntryToSelect({0, 2, 5}, 1, 4, 0), 2);
    EXPECT_EQ(CUiSegmented::EntryToSelect({0, 2, 5}, 3, 4, 0), -1);
}

}  // namespace
