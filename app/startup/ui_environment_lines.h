#pragma once

// The start-up lines that record the display and font environment for support: "ui.dpi",
// "ui.sysfont", "ui.font" and "ui.probe". The window code gathers the facts from the toolkit.

#include <optional>
#include <string>

namespace app {

struct UiFontFacts {
    std::string face;
    int height = 0;  // negative: the character height in pixels, as a logical font gives it
    int weight = 400;
    int charset = 1;  // the default character set
    int quality = 0;
};

struct UiEnvironmentFacts {
    int dpiX = 96, dpiY = 96;                // the screen's logical resolution
    int toolkitDpiX = 96, toolkitDpiY = 96;  // what the toolkit draws with (scale applied)
    int dpiAware = 1;
    double scale = 1.0;
    int screenWidth = 0, screenHeight = 0;  // the primary screen in device pixels
    int monitors = 0;
    unsigned codePage = 0;                             // 65001 for UTF-8
    unsigned uiLanguage = 0;                           // the user's primary language id; 0 unknown
    std::optional<UiFontFacts> menuFont, messageFont;  // no "ui.sysfont" line without both
    // The toolkit's normal font; without one, "ui.font" says "theme font not ready".
    std::optional<UiFontFacts> normalFont;
    std::string actualFace;  // the face the system chose for it
    int textHeight = 0, averageCharWidth = 0;
    int nativeWidth = 0, engineWidth = 0, spaceWidth = 0;  // of "Add File(s)" and of " "
    bool plainTextDrawing = false;
};

// Writes the lines for the facts.
void WriteUiEnvironmentLines(const UiEnvironmentFacts& facts);

}  // namespace app
