#pragma once

#include <string>
#include <string_view>

namespace picture {

// Picture types by number. 1 to 19 are the numbers the picture settings and the command line
// have always used; 20 to 23 name formats that are known by name only and never decoded.
enum PictureType : int {
    kPictureUnknown = 0,
    kPictureBmp = 1,
    kPictureGif = 2,
    kPictureJpeg = 3,
    kPicturePng = 4,
    kPictureIco = 5,
    kPictureTiff = 6,
    kPictureTga = 7,
    kPicturePcx = 8,
    kPictureWbmp = 9,
    kPictureWmf = 10,
    kPictureJp2 = 11,
    kPictureJpc = 12,
    kPicturePgx = 13,
    kPicturePnm = 14,
    kPictureRas = 15,
    kPictureMng = 17,
    kPictureRaw = 19,
    kPictureHeic = 20,
    kPictureWebp = 21,
    kPicturePsd = 22,
    kPictureAvif = 23,
};

// The type an extension (without its dot, any case) names; kPictureUnknown when none.
int PictureFormatFromExtension(std::string_view extension);

// The type a file name or path names by the extension of its last component: the text after
// that component's last dot. A dot in a folder name never counts, and a name ending in a dot
// has no extension.
int PictureFormatFromName(std::string_view name);

// Whether pictures of the type are decoded and encoded here.
bool CanReadPictureType(int type);
bool CanWritePictureType(int type);

// The image library's coder name for a readable type ("PNG", "TIFF", ...); empty for the rest.
const char* CoderNameForPictureType(int type);

// The reason given for a picture whose type is not read or written here.
inline constexpr const char* kUnsupportedPictureType = "unsupported picture type";

}  // namespace picture
