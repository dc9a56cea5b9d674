#pragma once

#include <string>

namespace app {
struct WatermarkSpec;
}

namespace picture {
class Picture;
}

namespace picture::detail {

// Draws the text watermark onto the picture (nothing for an empty text).
bool DrawTextWatermark(Picture& picture, const app::WatermarkSpec& mark, double scaleY,
                       std::string& error);

// Draws the logo watermark onto the picture; an empty path does nothing, and a logo that cannot
// be read is skipped with a log line.
bool DrawLogoWatermark(Picture& picture, const app::WatermarkSpec& mark, double scaleX,
                       double scaleY, std::string& error);

}  // namespace picture::detail
