/*
 * Wraps one image of the image library and offers loading, inspection and editing on it. Load
 * replaces the image only after a complete decode, while the editing methods change it in place.
 * Library calls that can throw while loading or editing go through RunMagickStep, which turns
 * exceptions into a false result with a message. Arguments are checked before that, so a refused
 * call leaves the picture as it was. Steps that can leave a page offset behind clear it, so later
 * steps and encoders see a plain picture starting at 0,0.
 */
#include "picture/picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "picture/detail/filter_table.h"
#include "picture/detail/magick_session.h"
#include "picture/picture_format.h"
#include "platform/files.h"

namespace picture {

using detail::RunMagickStep;

namespace {

Magick::ColorRGB ToColour(Rgb colour) {
    return Magick::ColorRGB(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// One type, two coders: a JNG file goes by the MNG type number.
const char* CoderName(int type, std::string_view bytes) {
    // The first four bytes decide; shorter input just compares unequal and goes by its type
    // number.
    if (type == kPictureMng && bytes.substr(0, 4) == "\x8BJNG") return "JNG";
    return CoderNameForPictureType(type);
}

uint8_t ToByte(double unit) {
    // Rounds to the nearest value and clamps before narrowing, so 0.5 gives 128 and anything above
    // 1 gives 255 instead of wrapping.
    return static_cast<uint8_t>(std::clamp(std::lround(unit * 255.0), 0L, 255L));
}

}  // namespace

Picture::Picture() { detail::EnsureMagickStarted(); }

bool Picture::Load(std::string_view bytes, int type, std::string& error) {
    if (!CanReadPictureType(type)) {
        error = kUnsupportedPictureType;
        return false;
    }
    if (bytes.empty()) {
        error = "the picture file is empty";
        return false;
    }
    // The coder is named, never guessed from the bytes or from a file name.
    const char* coder = CoderName(type, bytes);
    if (!detail::CoderDecodes(coder)) {
        error = std::string("cannot decode the picture: no ") + coder + " decoder";
        return false;
    }
    // Decoding goes into a local image, so a failure leaves the current picture untouched.
    Magick::Image loaded;
    bool ok = RunMagickStep("cannot decode the picture", error, [&] {
        // Reads the first frame only; an animation or a multi-page file gives a single picture.
        loaded.subImage(0);
        loaded.subRange(1);
        // Set the coder first: read(blob, magick) of Magick++ 6 still guesses from the bytes.
        loaded.magick(coder);
        loaded.read(Magick::Blob(bytes.data(), bytes.size()));
    });
    if (!ok) return false;
    // A warning counts as success in RunMagickStep, so a step that passed may still have produced
    // no usable image.
    if (!loaded.isValid() || loaded.columns() == 0 || loaded.rows() == 0) {
        error = "cannot decode the picture";
        return false;
    }
    image_ = loaded;
    return true;
}

bool Picture::LoadFile(const std::filesystem::path& path, int type, std::string& error) {
    // Load checks this as well; testing here avoids reading a file that would be refused anyway.
    if (!CanReadPictureType(type)) {
        error = kUnsupportedPictureType;
        return false;
    }
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        error = "cannot read the file " + path.string();
        return false;
    }
    return Load(bytes, type, error);
}

int Picture::Width() const { return static_cast<int>(image_.columns()); }
int Picture::Height() const { return static_cast<int>(image_.rows()); }

bool Picture::IsColourPicture() const {
    const MagickCore::Image* core = image_.constImage();
    // A true-colour picture outside the grey colour space counts as colour without a look at its
    // pixels, even if they are all grey. Palette and grey pictures go on to the pixel check below.
    if (core->colorspace != MagickCore::GRAYColorspace &&
        core->storage_class != MagickCore::PseudoClass) {
        return true;
    }
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    bool grey = MagickCore::IsGrayImage(core, exception) != MagickCore::MagickFalse;
    MagickCore::DestroyExceptionInfo(exception);
    return !grey;
}

int Picture::BitsPerPixel() const {
    const MagickCore::Image* core = image_.constImage();
    // Palette sizes are rounded up to the usual depths of 1, 4 and 8 bits: 5 colours give 4, and
    // 17 give 8. A palette above 256 colours is treated like true colour.
    if (core->storage_class == MagickCore::PseudoClass && core->colors > 0) {
        if (core->colors <= 2) return 1;
        if (core->colors <= 16) return 4;
        if (core->colors <= 256) return 8;
    }
    // Tested before the alpha channel, so a grey picture with transparency also reports 8.
    if (core->colorspace == MagickCore::GRAYColorspace) return 8;
    return core->matte != MagickCore::MagickFalse ? 32 : 24;
}

int Picture::ExifOrientation() const {
    int orientation = static_cast<int>(image_.orientation());
    // The valid EXIF values are 1 to 8; 0 stands for none.
    return orientation >= 1 && orientation <= 8 ? orientation : 0;
}

Rgb Picture::PixelAt(int x, int y) const {
    // Read through the pixel cache: Magick++'s pixelColor gives a wrong colour for palette
    // pictures.
    MagickCore::PixelPacket pixel{};
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    // Coordinates outside the picture don't fail: the library supplies a virtual pixel for them.
    MagickCore::GetOneVirtualPixel(image_.constImage(), x, y, &pixel, exception);
    MagickCore::DestroyExceptionInfo(exception);
    constexpr double kRange = std::numeric_limits<MagickCore::Quantum>::max();
    return Rgb{ToByte(pixel.red / kRange), ToByte(pixel.green / kRange),
               ToByte(pixel.blue / kRange)};
}

bool Picture::Resample(int width, int height, int method, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "cannot resample to an empty size";
        return false;
    }
    return RunMagickStep("cannot resample the picture", error, [&] {
        image_.filterType(detail::FilterForMethod(method));
        Magick::Geometry size(static_cast<size_t>(width), static_cast<size_t>(height));
        // Forces the exact size. Without it the library keeps the proportions, and 800x600 resized
        // to 400x400 would come out as 400x300.
        size.aspect(true);
        image_.resize(size);
    });
}

bool Picture::Crop(int left, int top, int right, int bottom, std::string& error) {
    // Right and bottom are exclusive, so they may equal the picture's width and height.
    if (left < 0 || top < 0 || right > Width() || bottom > Height() || right <= left ||
        bottom <= top) {
        error = "cannot crop the picture to an empty or outside rectangle";
        return false;
    }
    return RunMagickStep("cannot crop the picture", error, [&] {
        image_.crop(Magick::Geometry(static_cast<size_t>(right - left),
                                     static_cast<size_t>(bottom - top), left, top));
        // Cropping keeps the old canvas size and offset with the image; clearing them makes the
        // cropped part a picture in its own right.
        image_.page(Magick::Geometry(0, 0, 0, 0));
    });
}

bool Picture::Expand(int left, int top, int right, int bottom, Rgb colour, std::string& error) {
    if (left < 0 || top < 0 || right < 0 || bottom < 0) {
        error = "cannot expand the picture by a negative margin";
        return false;
    }
    const size_t width = static_cast<size_t>(Width() + left + right);
    const size_t height = static_cast<size_t>(Height() + top + bottom);
    return RunMagickStep("cannot expand the picture", error, [&] {
        image_.backgroundColor(ToColour(colour));
        // The negative offset moves the old picture to (left, top) on the larger area. A 100x80
        // picture with 10 left, 20 right and 5 above and below becomes 130x90. The background
        // colour has to be set before, as it fills the new margins.
        image_.extent(Magick::Geometry(width, height, -left, -top));
        image_.page(Magick::Geometry(0, 0, 0, 0));
    });
}

bool Picture::RotateRight(std::string& error) {
    return RunMagickStep("cannot rotate the picture", error, [&] { image_.rotate(90); });
}

bool Picture::RotateLeft(std::string& error) {
    // The library turns clockwise, so a left turn is 270 degrees.
    return RunMagickStep("cannot rotate the picture", error, [&] { image_.rotate(270); });
}

bool Picture::Rotate180(std::string& error) {
    return RunMagickStep("cannot rotate the picture", error, [&] { image_.rotate(180); });
}

bool Picture::Flip(std::string& error) {
    return RunMagickStep("cannot flip the picture", error, [&] { image_.flip(); });
}

bool Picture::Mirror(std::string& error) {
    // In the library's terms flip swaps top and bottom, and flop swaps left and right.
    return RunMagickStep("cannot mirror the picture", error, [&] { image_.flop(); });
}

bool Picture::FreeRotate(double degrees, int method, RotationOverflow overflow, Rgb fill,
                         bool keepSize, std::string& error) {
    // Brings the angle into one turn: 450 becomes 90, and -90 becomes 270. A full turn ends as 0
    // and changes nothing.
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0) angle += 360.0;
    if (angle == 0) return true;
    const size_t width = image_.columns();
    const size_t height = image_.rows();
    const double quarter = angle / 90.0;
    // Quarter turns only move pixels, so they skip the resampling and need neither method nor
    // overflow.
    if (quarter == std::floor(quarter)) {
        return RunMagickStep("cannot rotate the picture", error, [&] {
            image_.rotate(angle);
            // An 800x600 picture turned by 90 degrees is 600x800. Bringing it back to 800x600
            // around the centre cuts 100 rows at the top and at the bottom and fills 100 columns
            // on either side.
            if (keepSize && (image_.columns() != width || image_.rows() != height)) {
                image_.backgroundColor(ToColour(fill));
                image_.extent(Magick::Geometry(width, height), Magick::CenterGravity);
                image_.page(Magick::Geometry(0, 0, 0, 0));
            }
        });
    }
    MagickCore::VirtualPixelMethod corners = MagickCore::BackgroundVirtualPixelMethod;
    switch (overflow) {
        case RotationOverflow::kTransparent:
            corners = MagickCore::TransparentVirtualPixelMethod;
            break;
        case RotationOverflow::kWrap:
            corners = MagickCore::TileVirtualPixelMethod;
            break;
        case RotationOverflow::kRepeat:
            corners = MagickCore::EdgeVirtualPixelMethod;
            break;
        case RotationOverflow::kMirror:
            corners = MagickCore::MirrorVirtualPixelMethod;
            break;
        default:
            break;
    }
    return RunMagickStep("cannot rotate the picture", error, [&] {
        // Transparent corners need an alpha channel to be stored in.
        if (corners == MagickCore::TransparentVirtualPixelMethod) image_.matte(true);
        image_.backgroundColor(ToColour(fill));
        // This and the filter settings must be in place before distort, which reads them from the
        // image.
        image_.virtualPixelMethod(corners);
        image_.filterType(detail::FilterForMethod(method));
        // With the point filter, distort looks pixels up by the interpolation setting, so that has
        // to be nearest neighbour too.
        if (detail::FilterForMethod(method) == MagickCore::PointFilter) {
            image_.interpolate(MagickCore::NearestNeighborInterpolatePixel);
        }
        const double arguments[] = {angle};
        // A single argument is the angle, applied around the centre. The last one lets the result
        // grow until the turned picture fits; with keepSize the corners are cut off instead.
        image_.distort(MagickCore::ScaleRotateTranslateDistortion, 1, arguments, !keepSize);
        image_.page(Magick::Geometry(0, 0, 0, 0));
    });
}

bool Picture::GreyScale(std::string& error) {
    return RunMagickStep("cannot make the picture grey", error, [&] {
        // Choosing the matte variant keeps an existing alpha channel.
        image_.type(image_.matte() ? Magick::GrayscaleMatteType : Magick::GrayscaleType);
    });
}

bool Picture::Normalise(std::string& error) {
    return RunMagickStep("cannot normalise the picture", error, [&] { image_.normalize(); });
}

bool Picture::RaiseToTrueColour(std::string& error) {
    return RunMagickStep("cannot raise the bit depth", error, [&] {
        image_.type(image_.matte() ? Magick::TrueColorMatteType : Magick::TrueColorType);
    });
}

bool Picture::ScaleOpacity(int alpha, std::string& error) {
    alpha = std::clamp(alpha, 0, 255);
    return RunMagickStep("cannot set the picture's opacity", error, [&] {
        // Opacity is stored inverted (0 = opaque): scale the alpha, keeping a logo's own
        // transparent parts transparent.
        if (!image_.matte()) image_.matte(true);
        // Palette pixels share their colour entries; per-pixel opacity needs direct storage.
        image_.classType(MagickCore::DirectClass);
        // Copies of an image share their pixels, so this one needs its own before they are written
        // directly.
        image_.modifyImage();
        const double factor = alpha / 255.0;
        constexpr double kRange = std::numeric_limits<MagickCore::Quantum>::max();
        const size_t width = image_.columns();
        Magick::Pixels view(image_);
        for (size_t y = 0; y < image_.rows(); ++y) {
            MagickCore::PixelPacket* row = view.get(0, static_cast<ssize_t>(y), width, 1);
            for (size_t x = 0; x < width; ++x) {
                // With 16-bit quanta and alpha 128, an opaque pixel goes from opacity 0 to 65535 -
                // 32896 = 32639. A fully transparent pixel has opaque 0 and stays at 65535.
                const double opaque = kRange - static_cast<double>(row[x].opacity);
                row[x].opacity =
                    static_cast<MagickCore::Quantum>(std::lround(kRange - opaque * factor));
            }
            // Writes the row back; without it the changes in the view may be lost.
            view.sync();
        }
    });
}

bool Picture::DrawOver(const Picture& other, int left, int top, std::string& error) {
    return RunMagickStep("cannot draw the picture over another", error, [&] {
        // Blends by the other picture's alpha; this picture keeps its size, and whatever reaches
        // past its edges is cut off.
        image_.composite(other.image_, left, top, MagickCore::OverCompositeOp);
    });
}

}  // namespace picture
