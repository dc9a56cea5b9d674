/*
 * Turns file names into picture types and picture types into the image library's coder names. A
 * name is cut down to its extension, lowered and compared mostly by its first three characters, so
 * "jpeg" and "tiff" fall in with "jpg" and "tif". The coder names also decide what can be read: a
 * type without one is recognised but not decoded.
 */
#include "picture/picture_format.h"

#include <algorithm>
#include <array>

namespace picture {
namespace {

// Only the ASCII capitals change, whatever the locale; other bytes pass through as they are.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> candidates) {
    return std::find(candidates.begin(), candidates.end(), value) != candidates.end();
}

// Camera RAW extensions, compared with the first three characters of an extension. "dpx" is a
// film-scan format, but it has always been grouped with the camera files.
constexpr std::array<std::string_view, 26> kRawExtensions = {
    "nef", "crw", "cr2", "mrw", "raf", "erf", "3fr", "dcr", "raw", "dng", "pef", "x3f", "arw",
    "sr2", "mef", "orf", "ari", "dpx", "srf", "bay", "kdc", "nrw", "ptx", "rwl", "rw2", "srw"};

}  // namespace

// The first match wins. AVIF and WBMP are tested on the whole extension because their first three
// characters would not tell enough: "avi" would also take in video files.
int PictureFormatFromExtension(std::string_view extension) {
    if (extension.empty()) return kPictureUnknown;
    const std::string whole = Lowered(extension);
    // This is a view into whole, which must stay unchanged while it is used. A shorter extension
    // is kept at its own length.
    const std::string_view first3 = std::string_view(whole).substr(0, 3);
    if (whole == "avif") return kPictureAvif;
    if (first3 == "hei") return kPictureHeic;
    if (first3 == "web") return kPictureWebp;
    if (first3 == "psd") return kPicturePsd;
    if (first3 == "bmp") return kPictureBmp;
    if (IsOneOf(first3, {"jpg", "jpe"})) return kPictureJpeg;
    if (first3 == "gif") return kPictureGif;
    if (first3 == "png") return kPicturePng;
    if (IsOneOf(first3, {"mng", "jng"})) return kPictureMng;
    if (first3 == "ico") return kPictureIco;
    if (first3 == "tif") return kPictureTiff;
    if (first3 == "tga") return kPictureTga;
    if (first3 == "pcx") return kPicturePcx;
    if (whole == "wbmp") return kPictureWbmp;
    if (IsOneOf(first3, {"wmf", "emf"})) return kPictureWmf;
    if (IsOneOf(first3, {"jp2", "j2k"})) return kPictureJp2;
    if (IsOneOf(first3, {"jpc", "j2c"})) return kPictureJpc;
    if (first3 == "pgx") return kPicturePgx;
    if (first3 == "ras") return kPictureRas;
    if (IsOneOf(first3, {"pnm", "pgm", "ppm"})) return kPicturePnm;
    // Only a whole three-character stem counts: "cr" or "w" is no camera file.
    if (first3.size() == 3 &&
        std::find(kRawExtensions.begin(), kRawExtensions.end(), first3) != kRawExtensions.end()) {
        return kPictureRaw;
    }
    return kPictureUnknown;
}

// For "a.b/photo.JPG" the last component is "photo.JPG" and the extension "JPG", which gives JPEG.
// Without the cut at the slash, "a.b/photo" would yield "b/photo" as its extension. A name such as
// ".png" counts as having the extension "png".
int PictureFormatFromName(std::string_view name) {
    const size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (dot == std::string_view::npos) return kPictureUnknown;
    return PictureFormatFromExtension(last.substr(dot + 1));
}

// The result is never null, which lets CanReadPictureType look at its first character without a
// check. Giving a type a name here makes it readable and, unless it is WMF, writable too.
const char* CoderNameForPictureType(int type) {
    switch (type) {
        case kPictureBmp:
            return "BMP";
        case kPictureGif:
            return "GIF";
        case kPictureJpeg:
            return "JPEG";
        case kPicturePng:
            return "PNG";
        case kPictureIco:
            return "ICO";
        case kPictureTiff:
            return "TIFF";
        case kPictureTga:
            return "TGA";
        case kPicturePcx:
            return "PCX";
        case kPictureWbmp:
            return "WBMP";
        case kPictureWmf:
            return "WMF";
        case kPictureJp2:
            return "JP2";
        case kPictureJpc:
            return "JPC";
        case kPicturePgx:
            return "PGX";
        case kPicturePnm:
            return "PNM";
        // The library knows Sun raster files as SUN, not by their extension.
        case kPictureRas:
            return "SUN";
        case kPictureMng:
            return "MNG";
        // Camera RAW, HEIC, WebP, PSD and AVIF end here along with unknown numbers.
        default:
            return "";
    }
}

bool CanReadPictureType(int type) { return *CoderNameForPictureType(type) != '\0'; }

bool CanWritePictureType(int type) { return CanReadPictureType(type) && type != kPictureWmf; }

}  // namespace picture
