/*
 * Draws a text or a logo watermark onto a picture that is already in memory. Both paths follow the
 * same order: measure the mark, ask the layout functions for its top left corner, then draw there.
 * Text is measured line by line first, because the position depends on the size of the whole
 * block. The logo is loaded as a Picture of its own, faded, scaled and laid over the target.
 */
#include "picture/detail/watermark_drawing.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

#include "app/log/app_log.h"
#include "app/settings/settings_record.h"
#include "picture/detail/font_files.h"
#include "picture/detail/magick_session.h"
#include "picture/picture.h"
#include "picture/picture_format.h"
#include "picture/watermark_layout.h"
#include "platform/utf8.h"

namespace picture::detail {
namespace {

// The longest text drawn.
constexpr size_t kMaxTextUnits = 4095;

// Treats CR, LF and CR LF each as one line break. The result has at least one entry, and empty
// lines are kept: "a\r\n\r\nb" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// The character height in pixels: a negative font height is the character height, a positive
// one the cell height; with neither, the point size at 96 dots per inch.
double FontPixelHeight(const app::WatermarkSpec& mark, double scaleY) {
    double pixels = std::abs(mark.font.height);
    // 18 points become 24 pixels; with neither size set, 19 pixels are used.
    if (pixels == 0) pixels = mark.pointSize > 0 ? mark.pointSize * 96.0 / 72.0 : 19;
    // Text shrinks along with a reduced picture but isn't enlarged with a grown one: 24 pixels at
    // a scale of 0.5 give 12, at 2 still 24.
    if (scaleY < 1) pixels *= scaleY;
    return std::max(pixels, 1.0);
}

Magick::Color ColourWithAlpha(uint32_t colorRef, double alpha) {
    const Rgb rgb = RgbFromColorRef(colorRef);
    Magick::ColorRGB colour(rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0);
    colour.alpha(1.0 - alpha);  // the library counts opacity the other way round
    return colour;
}

}  // namespace

bool DrawTextWatermark(Picture& picture, const app::WatermarkSpec& mark, double scaleY,
                       std::string& error) {
    if (mark.text.empty()) return true;
    // The limit counts UTF-16 units, not characters or UTF-8 bytes, so it has to be applied before
    // the conversion.
    const std::u16string limited = mark.text.substr(0, kMaxTextUnits);
    const std::vector<std::string> lines = SplitLines(platform::Utf16ToUtf8(limited));
    const std::string fontFile = FontFileForFace(platform::Utf16ToUtf8(mark.font.faceName),
                                                 mark.font.weight, mark.font.italic != 0);
    if (fontFile.empty()) {
        error = "no font found for the text watermark";
        return false;
    }
    Magick::Image& image = picture.image();
    std::vector<double> widths;
    double lineHeight = 0;
    bool ok = RunMagickStep("cannot measure the text watermark", error, [&] {
        image.font(fontFile);
        image.fontPointsize(FontPixelHeight(mark, scaleY));
        for (const std::string& line : lines) {
            Magick::TypeMetric metrics;
            // An empty line is measured as a blank to get the font's height, yet is entered with
            // width 0. That keeps widths in step with lines, which the drawing loop indexes
            // together.
            image.fontTypeMetrics(line.empty() ? " " : line, &metrics);
            widths.push_back(line.empty() ? 0 : metrics.textWidth());
            lineHeight = std::max(lineHeight, metrics.textHeight());
        }
    });
    if (!ok) return false;
    // The block is as wide as its widest line and as high as its lines at the font's spacing.
    const int blockWidth =
        static_cast<int>(std::ceil(*std::max_element(widths.begin(), widths.end())));
    // Rounded up, so that whole-pixel steps don't make lines overlap.
    const int lineStep = static_cast<int>(std::ceil(lineHeight));
    const int blockHeight = lineStep * static_cast<int>(lines.size());
    const Point topLeft = TextBlockTopLeft(mark.position, picture.Width(), picture.Height(),
                                           blockWidth, blockHeight, mark.offsetX, mark.offsetY);
    // The text is drawn opaque; the transparency is the background's.
    const double backgroundAlpha = 1.0 - std::clamp<int>(mark.transparency, 0, 100) / 100.0;
    return RunMagickStep("cannot draw the text watermark", error, [&] {
        // The box goes first, since the text has to land on top of it. Padding and corner radius
        // grow with the line height: a step of 20 pixels gives a padding of 5 and a radius of 3.
        if (mark.useBackground) {
            const double padding = 3 + lineStep / 10.0;
            const double radius = lineStep / 10.0 + 1;
            std::list<Magick::Drawable> box;
            box.push_back(Magick::DrawableStrokeColor(Magick::Color()));
            box.push_back(
                Magick::DrawableFillColor(ColourWithAlpha(mark.backgroundColor, backgroundAlpha)));
            box.push_back(Magick::DrawableRoundRectangle(
                topLeft.x - padding, topLeft.y - padding, topLeft.x + blockWidth + padding,
                topLeft.y + blockHeight + padding, radius, radius));
            image.draw(box);
        }
        image.fillColor(ColourWithAlpha(mark.textColor, 1.0));
        // A default colour is transparent, so the letters get no outline.
        image.strokeColor(Magick::Color());
        for (size_t i = 0; i < lines.size(); ++i) {
            // Nothing is drawn for an empty line, but its index still moves the following lines
            // down.
            if (lines[i].empty()) continue;
            double slack = blockWidth - widths[i];
            // Alignment works inside the block, not the picture: a 150 pixel line in a 200 pixel
            // block moves by 25 when centred (1) and by 50 when right-aligned (2). Other values
            // align left.
            double shift = mark.alignment == 1 ? slack / 2 : mark.alignment == 2 ? slack : 0;
            const ssize_t x = topLeft.x + static_cast<ssize_t>(shift);
            const ssize_t y = topLeft.y + static_cast<ssize_t>(i) * lineStep;
            // With this gravity the offset is the top left corner of the text, not its baseline.
            image.annotate(lines[i], Magick::Geometry(0, 0, x, y), Magick::NorthWestGravity);
        }
    });
}

bool DrawLogoWatermark(Picture& picture, const app::WatermarkSpec& mark, double scaleX,
                       double scaleY, std::string& error) {
    if (mark.imagePath.empty()) return true;
    const int type = PictureFormatFromName(mark.imagePath.string());
    if (type == kPictureUnknown) {
        app::LogEvent("picture.logo.skip", "reason=\"unknown picture type\"");
        return true;
    }
    Picture logo;
    // Kept apart from error, because a logo that can't be loaded is skipped and the call still
    // succeeds. Failures after loading do go to error and return false.
    std::string loadError;
    if (!logo.LoadFile(mark.imagePath, type, loadError)) {
        app::LogEvent("picture.logo.skip", "reason=\"%s\"", OneLine(loadError.c_str()).c_str());
        return true;
    }
    if (!logo.ScaleOpacity(AlphaForTransparency(mark.transparency), error)) return false;
    // The size before scaling is kept, because LogoTopLeft takes it together with the scales.
    const int logoWidth = logo.Width();
    const int logoHeight = logo.Height();
    if (scaleX != 1 || scaleY != 1) {
        // A small logo could truncate to 0, which Resample refuses; 50 pixels at a scale of 0.01
        // become 1.
        const int width = std::max(1, static_cast<int>(logoWidth * scaleX));
        const int height = std::max(1, static_cast<int>(logoHeight * scaleY));
        // Method 0 is outside the table and so selects the default filter.
        if (!logo.Resample(width, height, 0, error)) return false;
    }
    const Point topLeft = LogoTopLeft(mark.position, picture.Width(), picture.Height(), logoWidth,
                                      logoHeight, scaleX, scaleY, mark.offsetX, mark.offsetY);
    return picture.DrawOver(logo, topLeft.x, topLeft.y, error);
}

}  // namespace picture::detail
