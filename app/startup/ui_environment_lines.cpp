/*
 * Turns one set of gathered display and font facts into lines of the app log, in a fixed order.
 * The ui.dpi line is written in every case, while the later lines depend on which fonts the caller
 * could supply.
 */
#include "app/startup/ui_environment_lines.h"

#include "app/log/app_log.h"

namespace app {

void WriteUiEnvironmentLines(const UiEnvironmentFacts& facts) {
    LogEvent("ui.dpi",
             "gdi=%dx%d profuis=%dx%d aware=%d scale=%.2f screen=%dx%d monitors=%d acp=%u "
             "uilang=%u",
             facts.dpiX, facts.dpiY, facts.toolkitDpiX, facts.toolkitDpiY, facts.dpiAware,
             facts.scale, facts.screenWidth, facts.screenHeight, facts.monitors, facts.codePage,
             facts.uiLanguage);
    if (facts.menuFont && facts.messageFont) {
        LogEvent("ui.sysfont", "menu=%s h=%d weight=%d charset=%d quality=%d msg=%s h=%d",
                 facts.menuFont->face.c_str(), facts.menuFont->height, facts.menuFont->weight,
                 facts.menuFont->charset, facts.menuFont->quality, facts.messageFont->face.c_str(),
                 facts.messageFont->height);
    }
    // Returning here also leaves out ui.probe, so a log without that line means the normal font
    // was missing.
    if (!facts.normalFont) {
        WriteLogLine("ui.font", "theme font not ready");
        return;
    }
    const UiFontFacts& font = *facts.normalFont;
    LogEvent("ui.font",
             "asked=%s actual=%s h=%d weight=%d charset=%d tmHeight=%d tmAveCharWidth=%d",
             font.face.c_str(), facts.actualFace.c_str(), font.height, font.weight, font.charset,
             facts.textHeight, facts.averageCharWidth);
    // The delta is native minus engine: widths of 70 and 68 log delta=2, and a negative value
    // means the engine's text is wider.
    LogEvent("ui.probe", "native=%d engine=%d delta=%d space=%d win32plain=%d", facts.nativeWidth,
             facts.engineWidth, facts.nativeWidth - facts.engineWidth, facts.spaceWidth,
             facts.plainTextDrawing ? 1 : 0);
}

}  // namespace app
