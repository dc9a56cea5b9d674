/*
 * Drives real button widgets with simulated mouse, key, hover and tooltip events and checks the
 * clicks, repaints, drawn pixels, tooltip texts and sizes that follow. The fixture puts two
 * buttons in one window, so that focus can rest on one while the other is tested. Looks are
 * compared as whole images, while repaint tests count paint events after running the event queue.
 * The keyboard cue state and the text lookup belong to the whole program, so a test that changes
 * them must not leave them changed for the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "ui/controls/link_button.h"
#include "ui/controls/push_button.h"
#include "ui/paint/ui_icons.h"
#include "ui/texts/ui_text.h"
#include "widget_test_support.h"

namespace {

using namespace ui;
using ui_test::Hover;
using ui_test::Picture;

// Counts the paint events the button receives.
class CountingButton final : public CUiPushButton {
public:
    using CUiPushButton::CUiPushButton;
    int paints = 0;

protected:
    // Counts first and then paints as usual, so the button looks the same as one that is not
    // counted.
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        CUiPushButton::paintEvent(event);
    }
};

class PushButtonTest : public testing::Test {
protected:
    // Both buttons are children of the window, which deletes them; the raw pointers below own
    // nothing. The second button has neither icon nor tooltip key.
    PushButtonTest() {
        window.resize(300, 100);
        button = new CountingButton(&window, 1040, kPushNormal, kIconArrowRight, "TIP_START");
        button->setText("&Start");
        button->setGeometry(10, 10, 120, 34);
        button->show();
        other = new CUiPushButton(&window, 1041, kPushGhost);
        other->setText("Other");
        other->setGeometry(150, 10, 100, 34);
        other->show();
    }

    // Returns the paints since the last call and starts again from zero. Qt merges pending update
    // requests and delivers them from the event queue, so the queue has to run before the count is
    // read. Tests also call this just to discard earlier paints.
    int Paints() {
        QApplication::processEvents();
        const int n = button->paints;
        button->paints = 0;
        return n;
    }

    // Declared before the window, so it is constructed before the widgets exist and destroyed
    // after they are gone.
    ui_test::CuesReset cues;
    QWidget window;
    CountingButton* button;
    CUiPushButton* other;
};

TEST_F(PushButtonTest, MouseSpaceAndEnterEachClickOnce) {
    ASSERT_TRUE(ui_test::ShowActive(window));
    // One spy counts through the whole test, so each step has to add exactly one click; a press
    // and release that both clicked would show at once. The letter key at the end must add none.
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    button->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 3);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 4);
    QTest::keyClick(button, Qt::Key_A);
    EXPECT_EQ(clicks.count(), 4);
}

// A QDialog that receives Enter itself may click its default button. The focused button must
// therefore use the key up: the other one sees no click and the dialog stays open.
TEST(PushButtonDialog, EnterInADialogClicksTheFocusedButtonOnly) {
    QDialog dialog;
    dialog.resize(300, 100);
    auto* first = new CUiPushButton(&dialog, 1, kPushPrimary);
    first->setText("OK");
    first->setGeometry(10, 10, 100, 44);
    first->show();
    auto* second = new CUiPushButton(&dialog, 2, kPushNormal);
    second->setText("Cancel");
    second->setGeometry(120, 10, 100, 34);
    second->show();
    ASSERT_TRUE(ui_test::ShowActive(dialog));
    QSignalSpy firstClicks(first, &QAbstractButton::clicked);
    QSignalSpy secondClicks(second, &QAbstractButton::clicked);
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(secondClicks.count(), 1);
    EXPECT_EQ(firstClicks.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PushButtonTest, MnemonicClicksOnce) {
    ASSERT_TRUE(ui_test::ShowActive(window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // Focus is on the other button, so the click can come only through the shortcut.
    other->setFocus();
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(clicks.count(), 1);
    // A shortcut click may be sent from a timer. The line above waits for the first one, and this
    // pause gives a second one time to arrive.
    QTest::qWait(150);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(PushButtonTest, DisabledTakesNoClick) {
    ASSERT_TRUE(ui_test::ShowActive(window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // Focus is set before disabling, and the keys are sent straight to the button. Mouse, both
    // keys and a click from code must each have no effect.
    button->setFocus();
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    button->click();
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(PushButtonTest, HoverRepaintsOnceAndChangesTheLook) {
    ASSERT_TRUE(ui_test::ShowActive(window));
    const QImage idle = Picture(*button);
    Paints();
    Hover(*button, true);
    EXPECT_TRUE(button->Hot());
    EXPECT_EQ(Paints(), 1);
    // Entering again or moving inside changes nothing visible, so it must cost no repaint.
    Hover(*button, true);
    QTest::mouseMove(button, QPoint(20, 10));
    QTest::mouseMove(button, QPoint(30, 12));
    EXPECT_EQ(Paints(), 0);
    const QImage hot = Picture(*button);
    EXPECT_NE(idle, hot);
    // The point lies just inside the left edge at half height, clear of the centred icon and
    // caption, so it shows the bare fill.
    EXPECT_EQ(QColor(hot.pixel(5, 17)), QColor(245, 245, 245));  // the panel colour
    // Drops any paints counted so far, so the count after the mouse leaves covers that step alone.
    Paints();
    Hover(*button, false);
    EXPECT_FALSE(button->Hot());
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(Picture(*button), idle);
}

TEST_F(PushButtonTest, SettersRepaintOnlyWhenTheyMust) {
    ASSERT_TRUE(ui_test::ShowActive(window));
    Paints();
    button->SetIcon(kIconArrowRight);
    EXPECT_EQ(Paints(), 0);
    button->SetIcon(0);
    EXPECT_EQ(Paints(), 1);
    // This setter repaints even when handed the value the button already has, unlike SetIcon and
    // SetBackgroundColor, which skip the repaint for an equal value.
    button->SetSegmentPosition(button->SegmentPosition());
    EXPECT_EQ(Paints(), 1);
    button->SetIconOnly(false);
    EXPECT_EQ(Paints(), 1);
    // The button starts out inactive, so this changes nothing; the next call does.
    button->SetActive(false);
    EXPECT_EQ(Paints(), 0);
    button->SetActive(true);
    EXPECT_EQ(Paints(), 1);
    button->SetBackgroundColor(button->BackgroundColor());
    EXPECT_EQ(Paints(), 0);
    button->SetBackgroundColor(QColor(1, 2, 3));
    EXPECT_EQ(Paints(), 1);
}

TEST_F(PushButtonTest, FocusRectangleOnlyWithKeyboardCues) {
    ASSERT_TRUE(ui_test::ShowActive(window));
    button->SetIcon(0);
    button->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    const QImage mouseFocus = Picture(*button);
    // Taking focus by Tab is enough to turn the cues on, without the key watcher. Focus then
    // returns to the first button, so the two pictures differ by the cues and not by who has the
    // focus.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(KeyboardCuesShown());
    button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage keyboardFocus = Picture(*button);
    EXPECT_NE(mouseFocus, keyboardFocus);
    // The dotted rectangle runs 3 pixels inside the edge.
    bool dark = false;
    // The line is dotted, so single pixels may be light; one dark pixel in the stretch is enough.
    for (int x = 3; x < 20; ++x) dark |= qGray(keyboardFocus.pixel(x, 3)) < 60;
    EXPECT_TRUE(dark);
}

// A style that, like the program's home platform, hides mnemonic underlines until asked.
class HiddenMnemonicsStyle final : public QProxyStyle {
public:
    HiddenMnemonicsStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_UnderlineShortcut) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

TEST_F(PushButtonTest, MnemonicUnderlineWaitsForTheKeyboardCues) {
    // setStyle does not take ownership and the button outlives this local, so the button's style
    // is set back to null at the end of the test.
    HiddenMnemonicsStyle style;
    button->setStyle(&style);
    button->SetIcon(0);
    ASSERT_TRUE(ui_test::ShowActive(window));
    QTest::keyRelease(&window, Qt::Key_Alt);  // an earlier test may have left Alt down
    EXPECT_FALSE(ShowsMnemonics(*button));
    const QImage hidden = Picture(*button);
    button->setText("Start");
    EXPECT_EQ(Picture(*button), hidden);  // no underline drawn: the same as without "&"
    button->setText("&Start");
    SetKeyboardCuesShown(true);
    EXPECT_TRUE(ShowsMnemonics(*button));
    EXPECT_NE(Picture(*button), hidden);
    button->setStyle(nullptr);
}

TEST_F(PushButtonTest, FirstTabOrAltShowsTheCuesEverywhere) {
    // The second call must not change the outcome below.
    InstallKeyboardCueWatcher();
    InstallKeyboardCueWatcher();
    ASSERT_TRUE(ui_test::ShowActive(window));
    button->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(KeyboardCuesShown());
    QTest::keyClick(&window, Qt::Key_Shift);
    EXPECT_FALSE(KeyboardCuesShown());
    Paints();
    // The key goes to the window, not to the button, and the button still has to repaint. The
    // number of repaints is left open.
    QTest::keyClick(&window, Qt::Key_Alt);
    EXPECT_TRUE(KeyboardCuesShown());
    EXPECT_GE(Paints(), 1);
}

TEST_F(PushButtonTest, TooltipTextComesFromTheKeyWithoutAmpersands) {
    SetUiTextLookup([](std::string_view key) -> std::u16string {
        return key == "TIP_START" ? u"&Start the run" : u"?";
    });
    EXPECT_EQ(button->CurrentTooltipText(), QStringLiteral("Start the run"));
    // Every ampersand is dropped, even a doubled one that would normally stand for a literal "&",
    // which leaves two spaces in "Lancer  go".
    SetUiTextLookup([](std::string_view) -> std::u16string { return u"Lance&r && go"; });
    EXPECT_EQ(button->CurrentTooltipText(), QStringLiteral("Lancer  go"));
    // With no lookup set, the key itself is shown.
    SetUiTextLookup({});
    EXPECT_EQ(button->CurrentTooltipText(), QStringLiteral("TIP_START"));
    EXPECT_TRUE(other->CurrentTooltipText().isEmpty());
}

TEST_F(PushButtonTest, TooltipIsFetchedWhenItShows) {
    ASSERT_TRUE(ui_test::ShowActive(window));
    SetUiTextLookup([](std::string_view) -> std::u16string { return u"&Convert all"; });
    const QPoint local(5, 5);
    QHelpEvent help(QEvent::ToolTip, local, button->mapToGlobal(local));
    EXPECT_TRUE(QApplication::sendEvent(button, &help));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Convert all"));
    // Changing the lookup between two identical events shows that the text is fetched anew each
    // time; a tooltip stored at the first event would still read "Convert all".
    SetUiTextLookup([](std::string_view) -> std::u16string { return u"Alle &umwandeln"; });
    QHelpEvent again(QEvent::ToolTip, local, button->mapToGlobal(local));
    QApplication::sendEvent(button, &again);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Alle umwandeln"));
    SetUiTextLookup({});
    QToolTip::hideText();
}

TEST_F(PushButtonTest, SizesFollowTheStyle) {
    button->SetLook(kPushPrimary, kIconArrowRight, "");
    EXPECT_EQ(button->GetPreferredHeight(), 44);
    // With an icon and no caption the width drops to 34, although the height for this style is 44.
    button->setText("");
    EXPECT_EQ(button->PreferredWidth(), 34);
    button->setText("Start");
    // Padding 44, extra 2, icon 16 and gap 10 come to 72. The caption's share depends on the font,
    // so just the lower bound is checked.
    EXPECT_GT(button->PreferredWidth(), 44 + 2 + 16 + 10);
    EXPECT_TRUE(button->TooltipKey().empty());
    // A new button stays hidden at 10 by 10 until someone sizes and shows it; its size hint
    // already follows the style.
    CUiPushButton fresh(nullptr, 0, kPushHorizontalCard);
    EXPECT_TRUE(fresh.isHidden());
    EXPECT_EQ(fresh.size(), QSize(10, 10));
    EXPECT_EQ(fresh.sizeHint().height(), 68);
    EXPECT_EQ(fresh.cursor().shape(), Qt::ArrowCursor);
}

TEST(LinkButton, HandCursorOnlyWhileEnabledAndUnderlineOnHover) {
    ui_test::CuesReset cues;
    QWidget window;
    window.resize(200, 40);
    auto* link = new CUiLinkButton(&window, 1300, "More options");
    link->setGeometry(10, 5, link->PreferredWidth(), 24);
    ASSERT_TRUE(ui_test::ShowActive(window));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    const QImage idle = Picture(*link);
    Hover(*link, true);
    EXPECT_TRUE(link->Hot());
    const QImage hot = Picture(*link);
    EXPECT_NE(hot, idle);
    Hover(*link, false);
    // The cursor has to follow the enabled state both ways, so the link is disabled and enabled
    // again before the click test needs it.
    link->setEnabled(false);
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
    link->setEnabled(true);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy clicks(link, &QAbstractButton::clicked);
    link->setFocus();
    QTest::keyClick(link, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
