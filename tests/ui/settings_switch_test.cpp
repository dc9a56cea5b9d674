#include <gtest/gtest.h>

#include <QTest>

#include "tests/ui/widget_test_support.h"
#include "ui/paint/palette.h"
#include "ui/settings_dialog/settings_switch.h"

namespace {

using namespace ui;

TEST(SettingsSwitchTest, TrackAndKnobFollowTheCheckState) {
    QWidget window;
    SettingsSwitch control(&window, 1731);
    control.setGeometry(0, 0, 300, 30);
    ASSERT_TRUE(ui_test::ShowActive(window));
    const UiPalette palette = CurrentUiPalette();
    // The track runs from x = 259 to 298 and y = 5 to 24; the knob sits 4 in from an end.
    control.setChecked(true);
    QImage picture = ui_test::Picture(control);
    EXPECT_EQ(picture.pixelColor(265, 15), palette.Accent);
    EXPECT_EQ(picture.pixelColor(288, 15), QColor(255, 255, 255));
    control.setChecked(false);
    picture = ui_test::Picture(control);
    EXPECT_EQ(picture.pixelColor(269, 15), QColor(74, 74, 74));
    EXPECT_EQ(picture.pixelColor(288, 15), palette.Window);

    // The whole row is the button: a click on the caption's side toggles it.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_TRUE(control.isChecked());
}

TEST(SettingsSwitchTest, ALongCaptionWrapsAndMakesTheRowTaller) {
    SettingsSwitch control(nullptr, 1731);
    control.setText("Check for updates");
    const int oneLine = control.PreferredHeightForWidth(400);
    EXPECT_EQ(oneLine, 4 + 20);
    control.setText(QString("Check for updates at startup ").repeated(4));
    EXPECT_GT(control.PreferredHeightForWidth(400), oneLine);
    EXPECT_GT(control.PreferredHeightForWidth(200), control.PreferredHeightForWidth(400));
    EXPECT_EQ(control.PreferredHeightForWidth(40), oneLine);  // no room for a caption
}

}  // namespace
