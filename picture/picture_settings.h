#pragma once

#include <string>

namespace app {
struct SettingsRecord;
}

namespace picture {

class Picture;

// Applies the picture options of the settings record to the picture, in this order: the turn by
// the picture's orientation tag (autoRotate) or else the quarter turns, flip, mirror and free
// rotation; grey scale; normalisation; the raise of grey pictures to true colour for coloured
// watermarks; the text watermark; the logo watermark. scaleX and scaleY scale the watermarks'
// sizes and offsets for a picture shown smaller than its real size (1 for written pictures).
// With the start values nothing changes. A logo that cannot be read is skipped and logged;
// any other failed step stops with false and a one-line reason.
bool ApplyPictureSettings(Picture& picture, const app::SettingsRecord& settings, double scaleX,
                          double scaleY, std::string& error);

}  // namespace picture
