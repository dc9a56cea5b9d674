// Picture::Encode and the mapping of the encoder settings onto the image library's options.
//   JPEG quality: 0 to 100 (values outside are clamped), for JPEG 2000 as well.
//   TIFF compression: 0 automatic (LZW), else a TIFF compression code: 1 none, 2 and 32773
//     run-length (PackBits), 3 fax group 3, 4 fax group 4, 5 LZW, 7 JPEG, 8 and 32946 deflate;
//     other codes write uncompressed.
//   GIF option: 0 LZW, 1 none, 2 RLE; the GIF writer always uses LZW.
//   JPEG option bits: 0x4 grey, 0x8 optimised Huffman tables, 0x10 progressive,
//     0x1000 4:2:2 subsampling, 0x2000 4:4:4; other bits keep the default.
//   PNG option: bit 0x1 interlaced; the rest 2 no compression, 4 fastest, 6 best, else default.
//   Resolution: dots per inch, 96 for a value of 0 or less.
#include <algorithm>

#include "picture/detail/magick_session.h"
#include "picture/picture.h"
#include "picture/picture_format.h"

namespace picture {
namespace {

MagickCore::CompressionType TiffCompression(int code) {
    switch (code) {
        case 0:
        case 5:
            return MagickCore::LZWCompression;
        case 2:
        case 32773:
            return MagickCore::RLECompression;
        case 3:
            return MagickCore::FaxCompression;
        case 4:
            return MagickCore::Group4Compression;
        case 7:
            return MagickCore::JPEGCompression;
        case 8:
        case 32946:
            return MagickCore::ZipCompression;
        default:
            return MagickCore::NoCompression;
    }
}

void ApplyEncoderSettings(Magick::Image& image, int type, const EncoderSettings& settings) {
    const int dpiX = settings.dpiX > 0 ? settings.dpiX : 96;
    const int dpiY = settings.dpiY > 0 ? settings.dpiY : 96;
    image.resolutionUnits(MagickCore::PixelsPerInchResolution);
    image.density(Magick::Geometry(static_cast<size_t>(dpiX), static_cast<size_t>(dpiY)));
    switch (type) {
        case kPictureJpeg: {
            image.quality(static_cast<size_t>(std::clamp(settings.jpegQuality, 0, 100)));
            image.compressType(MagickCore::JPEGCompression);
            const int bits = settings.jpegOption;
            if (bits & 0x4) image.type(Magick::GrayscaleType);
            if (bits & 0x8) image.defineValue("jpeg", "optimize-coding", "true");
            image.interlaceType((bits & 0x10) ? MagickCore::PlaneInterlace
                                              : MagickCore::NoInterlace);
            if (bits & 0x2000) {
                image.defineValue("jpeg", "sampling-factor", "1x1");
            } else if (bits & 0x1000) {
                image.defineValue("jpeg", "sampling-factor", "2x1");
            }
            break;
        }
        case kPictureTiff:
            image.compressType(TiffCompression(settings.tiffCompression));
            break;
        case kPicturePng: {
            image.interlaceType((settings.pngOption & 0x1) ? MagickCore::LineInterlace
                                                           : MagickCore::NoInterlace);
            switch (settings.pngOption & ~0x1) {
                case 2:
                    image.defineValue("png", "compression-level", "0");
                    break;
                case 4:
                    image.defineValue("png", "compression-level", "1");
                    break;
                case 6:
                    image.defineValue("png", "compression-level", "9");
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            // Each coder picks its own compression; one carried over from the input must not.
            image.compressType(MagickCore::UndefinedCompression);
            break;
    }
}

}  // namespace

bool Picture::Encode(int type, const EncoderSettings& settings, std::string& bytes,
                     std::string& error) const {
    if (!CanWritePictureType(type)) {
        error = kUnsupportedPictureType;
        return false;
    }
    const char* coder = CoderNameForPictureType(type);
    if (!detail::CoderEncodes(coder)) {
        error = std::string("cannot encode the picture: no ") + coder + " encoder";
        return false;
    }
    Magick::Image output = image_;
    Magick::Blob blob;
    bool ok = detail::RunMagickStep("cannot encode the picture", error, [&] {
        ApplyEncoderSettings(output, type, settings);
        output.magick(coder);
        output.write(&blob);
    });
    if (!ok) return false;
    if (blob.length() == 0) {
        error = "cannot encode the picture";
        return false;
    }
    bytes.assign(static_cast<const char*>(blob.data()), blob.length());
    return true;
}

}  // namespace picture
