#include <gtest/gtest.h>

#include <vector>

#include "ui/dpi/scroll_steps.h"
#include "ui/settings_dialog/settings_dialog.h"
#include "ui/settings_dialog/settings_layout.h"

namespace {

using namespace ui;

TEST(SettingsRowCursorTest, GeneralSectionAtDesignDpi) {
    SettingsRowCursor cursor({96, 17, 25});
    EXPECT_EQ(cursor.BeginCard(), QRect(36, 32, 488, 17));
    const auto combo = cursor.AddComboRow(60);
    EXPECT_EQ(combo.label, QRect(36, 61, 150, 32));
    EXPECT_EQ(combo.combo, QRect(198, 61, 326, 32));
    EXPECT_EQ(cursor.AddSwitchRow(20), QRect(36, 105, 488, 32));
    cursor.EndCard();
    ASSERT_EQ(cursor.Cards().size(), 1u);
    EXPECT_EQ(cursor.Cards()[0], QRect(20, 18, 520, 133));
    EXPECT_EQ(cursor.ContentHeight(), 169);
}

TEST(SettingsRowCursorTest, RowsAtOneAndAHalfTimesTheDesignDpi) {
    SettingsRowCursor cursor({144, 26, 34});
    EXPECT_EQ(cursor.BeginCard(), QRect(54, 48, 732, 26));
    EXPECT_EQ(cursor.RowHeightOfCombo(), 48);  // the scaled minimum beats editH + 4
    EXPECT_EQ(cursor.AddSwitchRow(70), QRect(54, 92, 732, 70));
}

TEST(SettingsRowCursorTest, LabelWidthLiesBetweenTheMinimumAndMoreThanHalfTheRow) {
    struct Case {
        int textWidth;
        int labelWidth;
    };
    for (const Case& c :
         std::vector<Case>{{0, 150}, {146, 150}, {200, 204}, {264, 268}, {900, 268}}) {
        SettingsRowCursor cursor({96, 17, 25});
        cursor.BeginCard();
        const auto row = cursor.AddComboRow(c.textWidth);
        EXPECT_EQ(row.label.width(), c.labelWidth) << c.textWidth;
        EXPECT_EQ(row.combo.left(), row.label.right() + 1 + 12) << c.textWidth;
        EXPECT_EQ(row.combo.right(), 36 + 488 - 1) << c.textWidth;
    }
}

TEST(FitSettingsWindowTest, ScrollsOnlyWhenTheAvailableHeightIsAboveTheLeastAndBelowTheWanted) {
    struct Case {
        int content, workArea, nonClient, dpi;
        SettingsWindowSize expected;
    };
    const std::vector<Case> cases{
        {169, 1000, 0, 96, {560, 233, 169, false}},
        {400, 400, 30, 96, {575, 346, 282, true}},  // 400 - 30 - 24 = 346 < 464: scrolls
        {400, 264, 0, 96, {560, 464, 400, false}},  // 240 available: not above the least
        {400, 265, 0, 96, {575, 241, 177, true}},
        {400, 488, 0, 96, {560, 464, 400, false}},  // exactly the wanted height
        {400, 2000, 0, 144, {840, 496, 400, false}},
    };
    for (const Case& c : cases) {
        const SettingsWindowSize size =
            FitSettingsWindow(c.content, c.workArea, c.nonClient, 15, c.dpi);
        EXPECT_EQ(size.clientWidth, c.expected.clientWidth) << c.workArea;
        EXPECT_EQ(size.clientHeight, c.expected.clientHeight) << c.workArea;
        EXPECT_EQ(size.viewportHeight, c.expected.viewportHeight) << c.workArea;
        EXPECT_EQ(size.scrolls, c.expected.scrolls) << c.workArea;
    }
}

TEST(SettingsButtonBarTest, ApplyAndCancelAtTheRightResetAtTheLeft) {
    const SettingsButtonBar bar = LayoutSettingsButtonBar(560, 233, 169, 70, 60, 100, 96);
    EXPECT_EQ(bar.apply, QRect(456, 183, 84, 36));
    EXPECT_EQ(bar.cancel, QRect(372, 183, 76, 36));
    EXPECT_EQ(bar.reset, QRect(20, 183, 104, 36));

    const SettingsButtonBar wide = LayoutSettingsButtonBar(560, 233, 169, 120, 100, 10, 96);
    EXPECT_EQ(wide.apply, QRect(420, 183, 120, 36));
    EXPECT_EQ(wide.cancel, QRect(312, 183, 100, 36));
    EXPECT_EQ(wide.reset.width(), 40);  // the least width of a short caption
}

TEST(SettingsButtonBarTest, ResetEndsBeforeCancelButKeepsItsLeastWidth) {
    EXPECT_EQ(LayoutSettingsButtonBar(560, 233, 169, 84, 76, 400, 96).reset.width(), 344);
    EXPECT_EQ(LayoutSettingsButtonBar(560, 233, 169, 300, 200, 400, 96).reset.width(), 16);
    // A bar lower than a button keeps the buttons' tops at the bar's top.
    EXPECT_EQ(LayoutSettingsButtonBar(560, 180, 169, 84, 76, 50, 96).apply.top(), 169);
}

TEST(SettingsScrollTest, ClampAndFocusVisibility) {
    struct Clamp {
        int position, content, viewport, expected;
    };
    for (const Clamp& c : std::vector<Clamp>{
             {-5, 500, 200, 0}, {100, 500, 200, 100}, {400, 500, 200, 300}, {50, 100, 200, 0}}) {
        EXPECT_EQ(ClampSettingsScroll(c.position, c.content, c.viewport), c.expected) << c.position;
    }
    struct Focus {
        int position, top, bottom, expected;
    };
    for (const Focus& c :
         std::vector<Focus>{{0, 20, 60, 0},     // shown with the margin
                            {0, 150, 190, 4},   // 190 + 14 is 4 below a 200-high viewport
                            {100, 10, 40, 96},  // 10 - 14 is 4 above it
                            {100, -80, -40, 6}}) {
        EXPECT_EQ(ScrollToShowFocus(c.position, c.top, c.bottom, 200, 14), c.expected) << c.top;
    }
}

TEST(SettingsScrollTest, WheelNotchesScrollLinesOfTheFontHeight) {
    for (const auto& [system, lines] :
         std::vector<std::pair<int, int>>{{0, 3}, {1, 1}, {3, 3}, {20, 20}, {21, 3}, {100, 3}}) {
        EXPECT_EQ(WheelLinesPerNotch(system), lines) << system;
    }
    int remainder = 0;
    EXPECT_EQ(WheelScrollDistance(120, remainder, 17, 3), -51);
    EXPECT_EQ(WheelScrollDistance(-240, remainder, 17, 0), 102);
    EXPECT_EQ(remainder, 0);
    // A fine-grained wheel: three small turns make one notch.
    EXPECT_EQ(WheelScrollDistance(-40, remainder, 17, 3), 0);
    EXPECT_EQ(WheelScrollDistance(-40, remainder, 17, 3), 0);
    EXPECT_EQ(WheelScrollDistance(-40, remainder, 17, 3), 51);
    EXPECT_EQ(remainder, 0);
}

TEST(SettingsLanguageListTest, InitialSelection) {
    const std::vector<app::LanguageListEntry> list{
        {u"de", u"Deutsch"}, {u"en", u"English"}, {u"tt", u"Testisch"}};
    struct Case {
        std::u16string stored, current;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{u"Testisch", u"en", 2},
                                           {u"English", u"en", 1},
                                           {u"Klingon", u"de", 0},  // the current language
                                           {u"Klingon", u"xx", -1},
                                           {u"english", u"yy", -1}}) {
        EXPECT_EQ(CUiSettingsDlg::InitialLanguageSelection(list, c.stored, c.current), c.expected);
    }
    EXPECT_EQ(CUiSettingsDlg::InitialLanguageSelection({}, u"English", u"en"), -1);
}

}  // namespace
