/*
 * Checks the log lines that describe the screen and fonts, by writing a fixed set of facts and
 * comparing the log with the expected text. The first test pins all four lines exactly; the second
 * removes two fonts and checks which lines are left.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/startup/ui_environment_lines.h"
#include "tests/app/log_fixture.h"

namespace {

// The time stamp and version are constants, so the comparisons depend on the log fixture giving
// the log a fixed clock and program name.
constexpr const char* kPrefix = "2026-03-02 09:05:03 | converter 1.7 | ";

using UiEnvironmentLines = LogFolderTest;

// The facts of one fixed screen: 120 DPI at a pixel ratio of 1.25 on two monitors.
app::UiEnvironmentFacts FixedScreen() {
    app::UiEnvironmentFacts facts;
    facts.dpiX = facts.dpiY = 120;
    facts.toolkitDpiX = facts.toolkitDpiY = 150;
    facts.scale = 1.25;
    facts.screenWidth = 2560;
    facts.screenHeight = 1440;
    facts.monitors = 2;
    facts.codePage = 65001;
    facts.uiLanguage = 7;
    // The values after the face are height, weight, charset and quality, as the ui.sysfont line
    // shows. The three fonts differ in face and height, so a line that took the wrong font would
    // fail.
    facts.menuFont = app::UiFontFacts{"DejaVu Sans", -12, 400, 1, 4};
    facts.messageFont = app::UiFontFacts{"DejaVu Serif", -13, 400, 1, 0};
    facts.normalFont = app::UiFontFacts{"Noto Sans", -15, 700, 1, 3};
    facts.actualFace = "DejaVu Sans";
    facts.textHeight = 17;
    facts.averageCharWidth = 7;
    // The probe line reports the difference of the two widths: 71 - 69 gives delta=2.
    facts.nativeWidth = 71;
    facts.engineWidth = 69;
    facts.spaceWidth = 4;
    return facts;
}

TEST_F(UiEnvironmentLines, AFixedScreenGivesItsFourLinesWordForWord) {
    app::WriteUiEnvironmentLines(FixedScreen());
    const std::string p = kPrefix;
    EXPECT_EQ(LogText(),
              p +
                  "ui.dpi | gdi=120x120 profuis=150x150 aware=1 scale=1.25 screen=2560x1440 "
                  "monitors=2 acp=65001 uilang=7\n" +
                  p +
                  "ui.sysfont | menu=DejaVu Sans h=-12 weight=400 charset=1 quality=4 "
                  "msg=DejaVu Serif h=-13\n" +
                  p +
                  "ui.font | asked=Noto Sans actual=DejaVu Sans h=-15 weight=700 charset=1 "
                  "tmHeight=17 tmAveCharWidth=7\n" +
                  p + "ui.probe | native=71 engine=69 delta=2 space=4 win32plain=0\n");
}

TEST_F(UiEnvironmentLines, MissingFontsLeaveOutTheirLines) {
    app::UiEnvironmentFacts facts = FixedScreen();
    // The menu font is still set, so this shows that one missing font is enough to drop the line.
    facts.messageFont.reset();  // no system-font line without both fonts
    facts.normalFont.reset();   // and no probe without the toolkit's font
    app::WriteUiEnvironmentLines(facts);
    const std::vector<std::string> lines = Lines(LogText());
    // Stops the test here on a wrong count, because the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u) << LogText();
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix.
    EXPECT_EQ(lines[0].rfind(std::string(kPrefix) + "ui.dpi | gdi=120x120 ", 0), 0u);
    // Without the normal font the ui.font line is still written, but with a notice in place of the
    // values.
    EXPECT_EQ(lines[1], std::string(kPrefix) + "ui.font | theme font not ready");
}

}  // namespace
