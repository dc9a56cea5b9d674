#include <gtest/gtest.h>

#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include "ui/controls/switch.h"
#include "ui/controls/switch_look.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "widget_test_support.h"

namespace {

using namespace ui;

struct GeometryCase {
    QRect rect;
    int dpi;
    bool trackOnLeft, checked, pressed;
    QRect track, knob, caption;
};

TEST(SwitchLook, Geometry) {
    const GeometryCase cases[] = {
        // 30 high at 96 DPI: track y 5..25, knob y 9..21; checked, x track right - 16 .. - 4.
        {{0, 0, 200, 30},
         96,
         false,
         true,
         false,
         {159, 5, 40, 20},
         {183, 9, 12, 12},
         {0, 0, 147, 30}},
        {{0, 0, 200, 30},
         96,
         false,
         false,
         false,
         {159, 5, 40, 20},
         {163, 9, 12, 12},
         {0, 0, 147, 30}},
        // Held: 3 wider, growing toward the middle.
        {{0, 0, 200, 30},
         96,
         false,
         false,
         true,
         {159, 5, 40, 20},
         {163, 9, 15, 12},
         {0, 0, 147, 30}},
        {{0, 0, 200, 30},
         96,
         false,
         true,
         true,
         {159, 5, 40, 20},
         {180, 9, 15, 12},
         {0, 0, 147, 30}},
        // Track on the left: the caption to its right.
        {{10, 4, 200, 30},
         96,
         true,
         false,
         false,
         {11, 9, 40, 20},
         {15, 13, 12, 12},
         {63, 4, 147, 30}},
        // 144 DPI: 60 x 30 track, knob 18, 6 in.
        {{0, 0, 300, 40},
         144,
         false,
         true,
         false,
         {239, 5, 60, 30},
         {275, 11, 18, 18},
         {0, 0, 221, 40}},
    };
    for (const GeometryCase& c : cases) {
        const SwitchGeometry g =
            ComputeSwitchGeometry(c.rect, c.dpi, c.trackOnLeft, c.checked, c.pressed);
        EXPECT_EQ(g.track, c.track);
        EXPECT_EQ(g.knob, c.knob);
        EXPECT_EQ(g.caption, c.caption);
    }
}

TEST(SwitchLook, Colours) {
    const UiPalette p = MakeUiPalette(false, QPalette());
    const QColor white(255, 255, 255);
    SwitchColours c = ResolveSwitchColours(true, true, true, false, p);
    EXPECT_EQ(c.trackFill, QColor(0x35, 0x80, 0xCD));
    EXPECT_EQ(c.knob, white);
    c = ResolveSwitchColours(true, true, true, true, p);
    EXPECT_EQ(c.trackFill, p.Accent);
    EXPECT_EQ(c.trackBorder, p.Accent);
    c = ResolveSwitchColours(true, false, false, false, p);
    EXPECT_EQ(c.trackFill, QColor(0xA9, 0xC4, 0xDF));
    EXPECT_EQ(c.trackBorder, c.trackFill);
    EXPECT_EQ(c.knob, white);
    EXPECT_EQ(c.caption, p.DisabledText);
    c = ResolveSwitchColours(false, true, true, false, p);
    EXPECT_EQ(c.trackFill, p.Panel);
    EXPECT_EQ(c.trackBorder, QColor(0x6B, 0x6B, 0x6B));
    EXPECT_EQ(c.knob, QColor(0x4A, 0x4A, 0x4A));
    c = ResolveSwitchColours(false, false, false, false, p);
    EXPECT_EQ(c.trackFill, p.Window);
    EXPECT_EQ(c.knob, p.DisabledText);

    QPalette system;
    system.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0, 200));
    system.setColor(QPalette::Active, QPalette::HighlightedText, QColor(250, 250, 0));
    const UiPalette hc = MakeUiPalette(true, system);
    c = ResolveSwitchColours(true, true, true, false, hc);
    EXPECT_EQ(c.trackFill, hc.Accent);
    EXPECT_EQ(c.knob, hc.AccentText);
    c = ResolveSwitchColours(true, false, false, false, hc);
    EXPECT_EQ(c.trackFill, hc.DisabledText);
}

TEST(SwitchLook, PreferredHeights) {
    EXPECT_EQ(SwitchPreferredHeight(17, 96), 24);
    EXPECT_EQ(SwitchPreferredHeight(26, 144), 36);  // 6 + max(30, 26)
    EXPECT_EQ(SwitchPreferredHeight(32, 144), 38);
    EXPECT_EQ(SwitchWrapWidth(200, 96), 146);
    EXPECT_EQ(SwitchPreferredHeightForWidth(17, 96, false, true, 200, 60), 24);
    EXPECT_EQ(SwitchPreferredHeightForWidth(17, 96, true, false, 200, 60), 24);
    EXPECT_EQ(SwitchPreferredHeightForWidth(17, 96, true, true, 0, 60), 24);
    EXPECT_EQ(SwitchPreferredHeightForWidth(17, 96, true, true, 200, 34), 38);
    EXPECT_EQ(SwitchPreferredHeightForWidth(17, 96, true, true, 200, 15), 24);
    EXPECT_TRUE(SwitchDrawsWrapped(true, 34, 17, 120));
    EXPECT_FALSE(SwitchDrawsWrapped(true, 17, 17, 120));
    EXPECT_FALSE(SwitchDrawsWrapped(false, 34, 17, 120));
    EXPECT_FALSE(SwitchDrawsWrapped(true, 34, 17, 0));
}

TEST(Switch, BehavesAsACheckBox) {
    ui_test::CuesReset cues;
    QWidget page;
    page.resize(300, 60);
    auto* toggle = new CUiSwitch(&page, 1150);
    toggle->setText("Include images");
    toggle->setGeometry(10, 10, 260, toggle->GetPreferredHeight());
    EXPECT_EQ(toggle->property("ctrlId").toInt(), 1150);
    EXPECT_EQ(toggle->sizeHint().height(), toggle->GetPreferredHeight());
    ASSERT_TRUE(ui_test::ShowActive(page));

    QSignalSpy clicked(toggle, &QAbstractButton::clicked);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(5, 5));  // on the caption
    EXPECT_TRUE(toggle->isChecked());
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(250, 12));  // on the track
    EXPECT_FALSE(toggle->isChecked());
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(clicked.count(), 3);

    toggle->setChecked(false);  // the page's own change: no click
    EXPECT_EQ(clicked.count(), 3);
    toggle->setEnabled(false);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(toggle->isChecked());

    // Two lines only when allowed and needed.
    toggle->setText("A caption long enough to need a second line in a narrow switch");
    EXPECT_EQ(toggle->GetPreferredHeightForWidth(120), toggle->GetPreferredHeight());
    toggle->SetAllowTwoLines(true);
    EXPECT_GT(toggle->GetPreferredHeightForWidth(120), toggle->GetPreferredHeight());
    toggle->setText("Short");
    EXPECT_EQ(toggle->GetPreferredHeightForWidth(300), toggle->GetPreferredHeight());
}

}  // namespace
