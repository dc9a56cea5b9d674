/*
 * Applies the options of a settings record to one picture in place, through a chain of steps that
 * stops at the first failure. Turns come first, then colour changes, then watermarks, so the
 * watermarks are neither turned nor greyed with the picture. After a failure the picture keeps the
 * changes of the steps already done.
 */
#include "picture/picture_settings.h"

#include "app/settings/settings_record.h"
#include "picture/detail/watermark_drawing.h"
#include "picture/picture.h"
#include "picture/watermark_layout.h"

namespace picture {
namespace {

bool TurnByOrientationTag(Picture& picture, std::string& error) {
    bool ok = true;
    switch (picture.ExifOrientation()) {
        case 2:
            ok = picture.Mirror(error);
            break;
        case 3:
            ok = picture.Rotate180(error);
            break;
        case 4:
            ok = picture.Flip(error);
            break;
        // The right turn takes pixel (x, y) to (height - 1 - y, x) and the mirror takes that to
        // (y, x), which swaps rows and columns. Mirroring first would give the result needed for
        // tag 7 instead.
        case 5:
            ok = picture.RotateRight(error) && picture.Mirror(error);
            break;
        case 6:
            ok = picture.RotateRight(error);
            break;
        case 7:
            ok = picture.RotateLeft(error) && picture.Mirror(error);
            break;
        case 8:
            ok = picture.RotateLeft(error);
            break;
        // No tag (0) and an upright picture (1) need no change.
        default:
            return true;
    }
    // The pixels stand upright now; a tag left in the written file would turn them again.
    if (ok) picture.image().orientation(Magick::TopLeftOrientation);
    return ok;
}

// Choice 0 takes the top-left pixel as it is after the quarter turns, flip and mirror. Otherwise
// the picture's own background colour is used only for the background overflow with a choice other
// than 1; the remaining cases give black.
Rgb FreeRotationFill(const Picture& picture, const app::SettingsRecord& settings) {
    if (settings.freeAngleOverflowChoice == 0) return picture.PixelAt(0, 0);
    if (settings.freeAngleOverflowChoice != 1 &&
        settings.freeAngleOverflow == static_cast<int>(RotationOverflow::kBackground)) {
        // The library's channels run from 0 to 1; adding 0.5 rounds, so 0.5 becomes 128.
        Magick::ColorRGB own = picture.image().backgroundColor();
        return Rgb{static_cast<uint8_t>(own.red() * 255 + 0.5),
                   static_cast<uint8_t>(own.green() * 255 + 0.5),
                   static_cast<uint8_t>(own.blue() * 255 + 0.5)};
    }
    return Rgb{0, 0, 0};
}

bool TurnAndFlip(Picture& picture, const app::SettingsRecord& settings, std::string& error) {
    // The orientation tag replaces the manual turns altogether: angle, flip, mirror and free
    // rotation are then ignored.
    if (settings.autoRotate) return TurnByOrientationTag(picture, error);
    const int turns = QuarterTurnsForAngle(settings.rotateAngle);
    // Four quarter turns cancel out, so 360 degrees does nothing and 450 degrees, five turns, does
    // one.
    for (int i = 0; i < (turns > 0 ? turns : -turns) % 4; ++i) {
        if (!(turns > 0 ? picture.RotateRight(error) : picture.RotateLeft(error))) return false;
    }
    if (settings.flipVertical && !picture.Flip(error)) return false;
    if (settings.mirrorHorizontal && !picture.Mirror(error)) return false;
    if (settings.freeAngle != 0) {
        int overflow = settings.freeAngleOverflow;
        if (overflow < 1 || overflow > 6) overflow = static_cast<int>(RotationOverflow::kColour);
        if (!picture.FreeRotate(settings.freeAngle, settings.freeAngleInterpolation,
                                static_cast<RotationOverflow>(overflow),
                                FreeRotationFill(picture, settings), settings.freeAngleKeepSize,
                                error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ApplyPictureSettings(Picture& picture, const app::SettingsRecord& settings, double scaleX,
                          double scaleY, std::string& error) {
    if (!TurnAndFlip(picture, settings, error)) return false;
    if (settings.grayscale && !picture.GreyScale(error)) return false;
    if (settings.normalizeColors && !picture.Normalise(error)) return false;
    const app::WatermarkSpec& text = settings.textWatermark;
    // Coloured text needs colour pixels to land on. The test follows the grey scale step, so it
    // judges the picture as that step left it.
    if (!(IsGreyColour(text.textColor) && IsGreyColour(text.backgroundColor)) &&
        picture.BitsPerPixel() <= 8 && !picture.IsColourPicture() &&
        !picture.RaiseToTrueColour(error)) {
        return false;
    }
    if (!detail::DrawTextWatermark(picture, text, scaleY, error)) return false;
    // Drawn last, the logo lies over the text where they overlap.
    return detail::DrawLogoWatermark(picture, settings.logoWatermark, scaleX, scaleY, error);
}

}  // namespace picture
